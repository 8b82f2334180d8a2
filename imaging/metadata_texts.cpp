// SPDX-License-Identifier: GPL-3.0-or-later
// The people's words of a picture's metadata: read for the album, written into published copies.
#include "imaging/imaging_log.h"
#include "imaging/metadata_data.h"

#include <QRegularExpression>

namespace quillo {

namespace {

// Text of one value; a language alternative (dc:title, dc:description) gives its default
// language, else its first. NUL padding and surrounding blanks go.
QString textOf(const Exiv2::Value& Value) {
    // A language alternative is read from its map, since its toString() would mix the language
    // tags into the text. "First" below means first in the map's order of language tags, not in
    // the order of the file.
    std::string text;
    if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&Value)) {
        const auto& values = alternatives->value_;
        const auto fallback = values.find("x-default");
        if (fallback != values.end())
            text = fallback->second;
        else if (!values.empty())
            text = values.begin()->second;
    } else {
        text = Value.toString();
    }
    // Going through c_str() ends the text at its first NUL, so "Title\0\0" gives "Title".
    return QString::fromUtf8(text.c_str()).trimmed();
}

// An absent key and a blank value both come back empty, which Texts() takes as the sign to try the
// next source.
QString xmpText(const Exiv2::XmpData& Xmp, const char* Key) {
    const auto it = Xmp.findKey(Exiv2::XmpKey(Key));
    return it == Xmp.end() ? QString() : textOf(it->value());
}

// IPTC texts are Latin-1 unless the envelope declares UTF-8; most writers of today use UTF-8
// without saying so, so text that decodes as UTF-8 is taken as such.
QString iptcString(const std::string& Bytes) {
    const QByteArray bytes = QByteArray::fromStdString(Bytes);
    QString text = QString::fromUtf8(bytes);
    // A replacement character shows that the bytes were not UTF-8: a lone E9 fails and is read
    // again as Latin-1 "é", while C3 A9 passes as UTF-8 "é".
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(bytes);
    // NULs go before the trim, because trimmed() does not count them as blanks: "Rome \0" would
    // otherwise keep its trailing space.
    return text.remove(QChar(0)).trimmed();
}

QString iptcText(const Exiv2::IptcData& Iptc, const char* Key) {
    const auto it = Iptc.findKey(Exiv2::IptcKey(Key));
    return it == Iptc.end() ? QString() : iptcString(it->toString());
}

QString exifText(const Exiv2::ExifData& Exif, const char* Key) {
    const auto it = Exif.findKey(Exiv2::ExifKey(Key));
    return it == Exif.end() ? QString() : QString::fromUtf8(it->toString().c_str()).trimmed();
}

// The stock texts cameras put into the description field when the user wrote none.
bool isCameraText(const QString& Text, const Exiv2::ExifData& Exif) {
    // Case and runs of blanks are evened out first, so "  Sony   dsc" equals the stock entry "SONY
    // DSC".
    const QString text = Text.simplified().toUpper();
    // Blank counts as stock text, so the loop in Texts() passes over absent fields without a test
    // of its own.
    if (text.isEmpty()) return true;
    static const QStringList stock = {QStringLiteral("OLYMPUS DIGITAL CAMERA"),
                                      QStringLiteral("SONY DSC"),
                                      QStringLiteral("DIGITAL CAMERA"),
                                      QStringLiteral("KODAK DIGITAL STILL CAMERA"),
                                      QStringLiteral("DSC"),
                                      QStringLiteral("CAMERA"),
                                      QStringLiteral("DCIM"),
                                      QStringLiteral("DEFAULT"),
                                      QStringLiteral("IMAGE"),
                                      QStringLiteral("PICTURE"),
                                      QStringLiteral("SCREENSHOT"),
                                      QStringLiteral("HDR")};
    if (stock.contains(text)) return true;
    // Anchored at both ends, the pattern wants the camera words last: "X100 DIGICAM" matches, "DSC
    // at the beach" does not.
    static const QRegularExpression cameraWords(
        QStringLiteral("^[A-Z0-9 ._-]*(DIGITAL( STILL)? CAMERA|DSC|DIGICAM)$"));
    if (cameraWords.match(text).hasMatch()) return true;
    const QString make = exifText(Exif, "Exif.Image.Make").simplified().toUpper();
    const QString model = exifText(Exif, "Exif.Image.Model").simplified().toUpper();
    // The text must equal the make, the model or both joined, not merely contain them: with make
    // "Acme" and model "Z5", "ACME Z5" is stock, but "My Acme Z5" is kept.
    return (!make.isEmpty() && text == make) || (!model.isEmpty() && text == model) ||
           (!make.isEmpty() && text == make + QLatin1Char(' ') + model);
}

QStringList xmpList(const Exiv2::XmpData& Xmp, const char* Key) {
    QStringList result;
    const auto it = Xmp.findKey(Exiv2::XmpKey(Key));
    if (it == Xmp.end()) return result;
    for (long i = 0; i < it->count(); ++i)
        result << QString::fromUtf8(it->toString(i).c_str());
    return result;
}

QStringList iptcList(const Exiv2::IptcData& Iptc, const char* Key) {
    QStringList result;
    // IPTC stores a list by repeating the dataset, one keyword in each, and findKey() would give
    // just the first.
    for (const auto& datum : Iptc)
        if (datum.key() == Key) result << iptcString(datum.toString());
    return result;
}

// Windows keeps its tags as UCS-2 in EXIF bytes, separated by semicolons; Exiv2 prints them
// decoded.
QStringList windowsKeywords(const Exiv2::ExifData& Exif) {
    const auto it = Exif.findKey(Exiv2::ExifKey("Exif.Image.XPKeywords"));
    if (it == Exif.end()) return {};
    // The tag is a run of bytes, which toString() would list as numbers; print() gives the decoded
    // words. NULs are dropped so that the terminator does not stick to the last keyword.
    return TPictureTexts::SplitKeywords(QString::fromStdString(it->print(&Exif)).remove(QChar(0)));
}

void eraseXmp(Exiv2::XmpData& Xmp, const char* Key) {
    // The key is looked up afresh after each erase, since erasing invalidates the iterator. The
    // loop also clears repeated entries and does nothing when the key is absent.
    for (auto it = Xmp.findKey(Exiv2::XmpKey(Key)); it != Xmp.end();
         it = Xmp.findKey(Exiv2::XmpKey(Key)))
        Xmp.erase(it);
}

void eraseIptc(Exiv2::IptcData& Iptc, const char* Key) {
    for (auto it = Iptc.findKey(Exiv2::IptcKey(Key)); it != Iptc.end();
         it = Iptc.findKey(Exiv2::IptcKey(Key)))
        Iptc.erase(it);
}

void eraseExif(Exiv2::ExifData& Exif, const char* Key) {
    const auto it = Exif.findKey(Exiv2::ExifKey(Key));
    if (it != Exif.end()) Exif.erase(it);
}

void setLangAlt(Exiv2::XmpData& Xmp, const char* Key, const QString& Text) {
    // add() appends without looking for an existing entry, so the old one must go first. All its
    // languages go with it, and no translation of the old words outlives the new text.
    eraseXmp(Xmp, Key);
    if (Text.isEmpty()) return;
    Exiv2::LangAltValue value;
    value.value_["x-default"] = Text.toStdString();
    Xmp.add(Exiv2::XmpKey(Key), &value);
}

void setXmpText(Exiv2::XmpData& Xmp, const char* Key, const QString& Text) {
    eraseXmp(Xmp, Key);
    if (!Text.isEmpty()) Xmp[Key] = Text.toStdString();
}

void setIptc(Exiv2::IptcData& Iptc, const char* Key, const QStringList& Texts) {
    // Old datasets are cleared even when Texts holds nothing to write; a list of one empty string
    // therefore just removes the field.
    eraseIptc(Iptc, Key);
    for (const QString& text : Texts) {
        if (text.isEmpty()) continue;
        Exiv2::StringValue value(text.toStdString());
        Iptc.add(Exiv2::IptcKey(Key), &value);
    }
}

void writeTexts(TPictureMetadata::Data& Data, const TPictureTexts& Texts) {
    // Split once, so that the XMP bag and the IPTC datasets hold the same keywords.
    const QStringList keywords = TPictureTexts::SplitKeywords(Texts.Keywords);
    auto& xmp = Data.Xmp;
    setLangAlt(xmp, "Xmp.dc.title", Texts.Title);
    setLangAlt(xmp, "Xmp.dc.description", Texts.Description);
    eraseXmp(xmp, "Xmp.dc.subject");
    if (!keywords.isEmpty()) {
        // Each read() on an array value appends one item rather than replacing the earlier ones.
        Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
        for (const QString& keyword : keywords)
            bag.read(keyword.toStdString());
        xmp.add(Exiv2::XmpKey("Xmp.dc.subject"), &bag);
    }
    // The place is one text, written whole as the city: the parts it was joined from would
    // repeat it for a reader that joins them again.
    setXmpText(xmp, "Xmp.photoshop.City", Texts.Place);
    // With Place "Lyon, France" and a kept country "France", Texts() would read back "Lyon,
    // France, France", as its duplicate test compares whole parts.
    for (const char* part : {"Xmp.iptc.Location", "Xmp.photoshop.State", "Xmp.photoshop.Country"})
        eraseXmp(xmp, part);

    auto& iptc = Data.Iptc;
    setIptc(iptc, "Iptc.Application2.ObjectName", {Texts.Title});
    setIptc(iptc, "Iptc.Application2.Caption", {Texts.Description});
    setIptc(iptc, "Iptc.Application2.Keywords", keywords);
    setIptc(iptc, "Iptc.Application2.City", {Texts.Place});
    for (const char* part : {"Iptc.Application2.SubLocation", "Iptc.Application2.ProvinceState",
                             "Iptc.Application2.CountryName"})
        eraseIptc(iptc, part);
    // This comes after the other IPTC edits because it depends on what is left: with no datasets,
    // the marker alone would create an IPTC block.
    if (!iptc.empty()) iptc["Iptc.Envelope.CharacterSet"] = std::string("\x1b%G"); // UTF-8

    // Windows shows its own tags before the XMP: they would show the file's old words.
    auto& exif = Data.Exif;
    for (const char* old : {"Exif.Image.XPTitle", "Exif.Image.XPSubject", "Exif.Image.XPKeywords",
                            "Exif.Image.XPComment"})
        eraseExif(exif, old);
    eraseExif(exif, "Exif.Image.ImageDescription");
    if (!Texts.Description.isEmpty())
        exif["Exif.Image.ImageDescription"] = Texts.Description.toStdString();
}

bool isSerialNumber(const std::string& Tag) {
    // A case-sensitive substring test, so that one rule covers SerialNumber, BodySerialNumber,
    // LensSerialNumber and InternalSerialNumber.
    return Tag.find("Serial") != std::string::npos;
}

// The camera's and the lens's serial numbers, wherever the EXIF (maker notes included) and the
// XMP keep them; with the position, the GPS tags as well.
void removeIdentifiers(TPictureMetadata::Data& Data, TPictureMetadata::TLocation Location) {
    const bool position = Location == TPictureMetadata::TLocation::Remove;
    // erase() returns the entry after the removed one, so the iterator advances by itself only
    // when nothing was erased; otherwise a neighbour would be skipped.
    for (auto it = Data.Exif.begin(); it != Data.Exif.end();) {
        const bool gps = it->groupName() == "GPSInfo" || it->key() == "Exif.Image.GPSTag";
        // Location decides about the GPS entries alone; serial numbers go with either setting.
        if ((position && gps) || isSerialNumber(it->tagName()))
            it = Data.Exif.erase(it);
        else
            ++it;
    }
    for (auto it = Data.Xmp.begin(); it != Data.Xmp.end();) {
        // rfind() from position 0 can match only at the start, which makes this a prefix test.
        const bool gps = it->key().rfind("Xmp.exif.GPS", 0) == 0;
        if ((position && gps) || isSerialNumber(it->tagName()))
            it = Data.Xmp.erase(it);
        else
            ++it;
    }
}

} // namespace

TPictureTexts TPictureMetadata::Texts() const {
    TPictureTexts texts;
    if (!d) return texts;
    try {
        texts.Title = xmpText(d->Xmp, "Xmp.dc.title");
        if (texts.Title.isEmpty()) texts.Title = iptcText(d->Iptc, "Iptc.Application2.ObjectName");

        // The order of the list is the precedence. A stock text is passed over rather than ending
        // the search, so "SONY DSC" in the XMP does not hide a real IPTC caption.
        for (const QString& candidate :
             {xmpText(d->Xmp, "Xmp.dc.description"), iptcText(d->Iptc, "Iptc.Application2.Caption"),
              exifText(d->Exif, "Exif.Image.ImageDescription")}) {
            if (isCameraText(candidate, d->Exif)) continue;
            texts.Description = candidate;
            break;
        }

        QStringList keywords = xmpList(d->Xmp, "Xmp.dc.subject");
        // The joined text is tested, not the list, so entries that join to nothing still let the
        // next source have its turn.
        if (TPictureTexts::JoinKeywords(keywords).isEmpty())
            keywords = iptcList(d->Iptc, "Iptc.Application2.Keywords");
        if (TPictureTexts::JoinKeywords(keywords).isEmpty()) keywords = windowsKeywords(d->Exif);
        texts.Keywords = TPictureTexts::JoinKeywords(keywords);

        const struct {
            const char* Xmp;
            const char* Iptc;
        } placeParts[] = {{"Xmp.iptc.Location", "Iptc.Application2.SubLocation"},
                          {"Xmp.photoshop.City", "Iptc.Application2.City"},
                          {"Xmp.photoshop.State", "Iptc.Application2.ProvinceState"},
                          {"Xmp.photoshop.Country", "Iptc.Application2.CountryName"}};
        QStringList place;
        // Each part picks its source separately, so an XMP city can stand beside an IPTC country.
        // Parts run from narrow to wide, and a repeat is dropped whatever its case: city
        // "Singapore" with country "SINGAPORE" gives "Singapore".
        for (const auto& part : placeParts) {
            QString text = xmpText(d->Xmp, part.Xmp);
            if (text.isEmpty()) text = iptcText(d->Iptc, part.Iptc);
            if (!text.isEmpty() && !place.contains(text, Qt::CaseInsensitive)) place << text;
        }
        texts.Place = place.join(QStringLiteral(", "));
    } catch (const std::exception& e) {
        // Fields filled before the exception are still returned; the later ones stay empty.
        qCInfo(lcImaging) << "picture texts not read:" << e.what();
    }
    return texts;
}

TPictureMetadata TPictureMetadata::ForPublishing(const TPictureTexts& Texts,
                                                 TLocation Location) const {
    // The block behind d is shared with other copies of this value, so the edits go into a copy of
    // it. The ICC profile and any orientation override come along unchanged.
    auto data = d ? std::make_shared<Data>(*d) : std::make_shared<Data>();
    try {
        initializeExiv2();
        writeTexts(*data, Texts);
        removeIdentifiers(*data, Location);
    } catch (const std::exception& e) {
        // The words could not all be put in; what must not leave still goes.
        qCInfo(lcImaging) << "picture texts not written:" << e.what();
        // Repeating the removal is harmless, as it scans from the start and erases whatever still
        // matches.
        removeIdentifiers(*data, Location);
    }
    TPictureMetadata result;
    // From here the block is held as const, so every edit has to be finished before this line.
    result.d = std::move(data);
    return result;
}

} // namespace quillo

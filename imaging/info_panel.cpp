// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/info_panel.h"

#include "imaging/metadata.h"
#include "imaging/rgb_image.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace quillo {

namespace {

// "28/10" or "2.8" as a number; nothing for a text that is neither or a zero denominator.
std::optional<double> rationalValue(const QString& Text) {
    const QString t = Text.trimmed();
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    bool ok = false;
    if (slash < 0) {
        const double v = t.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    // Both sides must parse: "28/10" gives 2.8, while "5/" fails because an empty text is no
    // number.
    const double n = t.left(slash).toDouble(&ok);
    if (!ok) return std::nullopt;
    const double d = t.mid(slash + 1).toDouble(&ok);
    if (!ok || d == 0) return std::nullopt;
    return n / d;
}

// Rounds to at most Decimals places in the user's locale, then drops the zeros that say nothing.
QString number(double Value, int Decimals) {
    QString s = QLocale().toString(Value, 'f', Decimals);
    // "2.0" reads as "2" and "2.35000" as "2.35"; the decimal point is the locale's.
    const QString point = QLocale().decimalPoint();
    // Without decimals there is no point to stop at, and 100 would be cut down to 1. With one, the
    // loop ends at the point at the latest: 50.0 becomes "50." and then "50".
    if (Decimals > 0 && s.contains(point)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(point)) s.chop(point.size());
    }
    return s;
}

// Times of a second or more are shown as decimals ("5/2" gives "2.5 s"), shorter ones as a
// fraction with a rounded denominator: "10/600" is 0.01667, whose inverse rounds to 60, so "1/60
// s". Unreadable, zero or negative times give an empty text.
QString exposureTime(const QString& Text) {
    const auto v = rationalValue(Text);
    if (!v || *v <= 0) return QString();
    if (*v >= 1) return QStringLiteral("%1 s").arg(number(*v, 1));
    return QStringLiteral("1/%1 s").arg(std::lround(1.0 / *v));
}

// Degrees, minutes and seconds as EXIF writes them ("48/1 51/1 2424/100") in degrees.
std::optional<double> gpsDegrees(const QString& Text) {
    const QStringList parts = Text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 3) return std::nullopt;
    // Each further part counts a sixtieth of the one before: 48 + 51/60 + 24.24/3600 = 48.85673.
    // One or two parts work too, so plain decimal degrees pass through unchanged.
    double degrees = 0, scale = 1;
    for (const QString& part : parts) {
        const auto v = rationalValue(part);
        if (!v) return std::nullopt;
        degrees += *v / scale;
        scale *= 60;
    }
    return degrees;
}

// Needs both coordinates; with either missing or unreadable the result is empty. A missing
// hemisphere letter is taken as N or E.
QString gpsPosition(const TPictureMetadata& M) {
    const auto lat = gpsDegrees(M.Value("Exif.GPSInfo.GPSLatitude"));
    const auto lon = gpsDegrees(M.Value("Exif.GPSInfo.GPSLongitude"));
    if (!lat || !lon) return QString();
    const QString latRef = M.Value("Exif.GPSInfo.GPSLatitudeRef").trimmed();
    const QString lonRef = M.Value("Exif.GPSInfo.GPSLongitudeRef").trimmed();
    return QStringLiteral("%1\u00B0 %2, %3\u00B0 %4")
        .arg(number(*lat, 5), latRef.isEmpty() ? QStringLiteral("N") : latRef, number(*lon, 5),
             lonRef.isEmpty() ? QStringLiteral("E") : lonRef);
}

// The keys are tried in the order given, so callers put the preferred one first; a value of blanks
// only counts as missing.
QString firstValue(const TPictureMetadata& M, std::initializer_list<const char*> Keys) {
    for (const char* key : Keys) {
        const QString v = M.Value(key).trimmed();
        if (!v.isEmpty()) return v;
    }
    return QString();
}

// The field names, in the order of TPictureFacts.
const char* const kFieldNames[] = {QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Date Taken"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Camera"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Lens"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Exposure"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "ISO"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Focal Length"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Pixel Size"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "File Size"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Place"),
                                   QT_TRANSLATE_NOOP("quillo::TInfoPanel", "Keywords")};
// Runs parallel to kFieldNames: the constructor uses one index for both, so the two lists must
// keep the same order and length.
const char* const kFieldObjects[] = {
    "lblDateTaken",   "lblCamera",    "lblLens",     "lblExposure", "lblIso",
    "lblFocalLength", "lblPixelSize", "lblFileSize", "lblPlace",    "lblKeywords"};

// Empty when either side is zero or less. The product is formed in double, as two int sides could
// overflow; 6000 x 4000 gives 24.0, shown as "24 MP".
QString pixelSize(QSize Size) {
    if (Size.isEmpty()) return QString();
    const double mp = double(Size.width()) * Size.height() / 1e6;
    return QStringLiteral("%1 x %2 (%3 MP)")
        .arg(Size.width())
        .arg(Size.height())
        .arg(number(mp, 1));
}

} // namespace

// Gathers the texts for the panel's rows; whatever the file does not tell stays an empty string.
// Numbers and dates are formatted here with the current locale, so facts already made do not
// follow a later change of it.
TPictureFacts TPictureFacts::Of(const TPictureMetadata& M, QSize PixelSize, qint64 FileBytes) {
    TPictureFacts f;
    const QDateTime taken = M.DateTaken();
    if (taken.isValid()) f.DateTaken = QLocale().toString(taken, QLocale::ShortFormat);

    const QString make = M.Value("Exif.Image.Make").trimmed();
    const QString model = M.Value("Exif.Image.Model").trimmed();
    // Many cameras repeat the maker in the model ("Canon" + "Canon EOS 5D").
    f.Camera = model.startsWith(make, Qt::CaseInsensitive) || make.isEmpty()
                   ? model
                   : (model.isEmpty() ? make : make + QLatin1Char(' ') + model);
    // The lens maker alone is the last resort, used when neither model entry has text.
    f.Lens = firstValue(M, {"Exif.Photo.LensModel", "Xmp.aux.Lens", "Exif.Photo.LensMake"});

    const QString time = exposureTime(M.Value("Exif.Photo.ExposureTime"));
    const auto fnumber = rationalValue(M.Value("Exif.Photo.FNumber"));
    const QString aperture =
        fnumber && *fnumber > 0 ? QStringLiteral("f/%1").arg(number(*fnumber, 1)) : QString();
    // With one part missing, joining the two gives just the other, or nothing when both are
    // missing; the translated "at" form is only for the full pair.
    f.Exposure =
        time.isEmpty() || aperture.isEmpty()
            ? time + aperture
            : QCoreApplication::translate("quillo::TInfoPanel", "%1 at %2").arg(time, aperture);
    f.Iso = firstValue(M, {"Exif.Photo.ISOSpeedRatings", "Exif.Photo.PhotographicSensitivity"});

    if (const auto focal = rationalValue(M.Value("Exif.Photo.FocalLength")); focal && *focal > 0) {
        f.FocalLength = QStringLiteral("%1 mm").arg(number(*focal, 1));
        const auto film = rationalValue(M.Value("Exif.Photo.FocalLengthIn35mmFilm"));
        // The film equivalent appears only if it differs in whole millimetres: 18 and 27 give "18
        // mm (27 mm in 35 mm film)", while 50 and 50 give just "50 mm".
        if (film && *film > 0 && std::lround(*film) != std::lround(*focal))
            f.FocalLength +=
                QCoreApplication::translate("quillo::TInfoPanel", " (%1 mm in 35 mm film)")
                    .arg(std::lround(*film));
    }
    f.PixelSize = pixelSize(PixelSize);
    // A negative count means the size is unknown; an empty file still shows its zero bytes.
    if (FileBytes >= 0) f.FileSize = QLocale().formattedDataSize(FileBytes);

    const TPictureTexts texts = M.Texts();
    const QString gps = gpsPosition(M);
    // The named place goes above the coordinates; the line break is added only when both exist.
    f.Place = texts.Place.isEmpty() || gps.isEmpty() ? texts.Place + gps
                                                     : texts.Place + QLatin1Char('\n') + gps;
    f.Keywords = texts.Keywords;
    return f;
}

THistogramView::THistogramView(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("pbHistogram"));
    setMinimumHeight(80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void THistogramView::SetHistogram(const THistogram& Histogram) {
    FHistogram = Histogram;
    update();
}

void THistogramView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Moved in by half a pixel so that the one-pixel frame falls on whole pixels instead of being
    // cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(box);
    // Without samples only the background and frame are drawn.
    if (FHistogram.Samples == 0) return;
    // One scale for the three colours so that their heights compare; luma on its own.
    std::uint32_t peak = 1;
    for (auto c : {THistogram::Red, THistogram::Green, THistogram::Blue})
        peak = std::max(peak, FHistogram.Peak(c));
    // Builds a closed area from the bottom left corner over all 256 levels to the bottom right,
    // level 0 at the left edge and 255 at the right. Peak is a divisor and must not be 0, which is
    // why both callers keep it at 1 or more.
    auto curve = [&](THistogram::TChannel Channel, std::uint32_t Peak) {
        QPainterPath path(QPointF(box.left(), box.bottom()));
        for (int level = 0; level < 256; ++level) {
            // A square root keeps small counts visible beside the peaks.
            const double h = std::min(
                1.0, std::sqrt(double(FHistogram.Counts[std::size_t(Channel)][std::size_t(level)]) /
                               double(Peak)));
            path.lineTo(box.left() + box.width() * level / 255.0, box.bottom() - box.height() * h);
        }
        path.lineTo(box.right(), box.bottom());
        path.closeSubpath();
        return path;
    };
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Indexed by the channel value, so Red, Green and Blue must stay 0, 1 and 2. The low alpha
    // lets overlapping areas mix instead of hiding each other.
    const QColor colours[] = {QColor(220, 40, 40, 90), QColor(40, 170, 40, 90),
                              QColor(40, 80, 220, 90)};
    for (auto c : {THistogram::Red, THistogram::Green, THistogram::Blue}) {
        p.setPen(Qt::NoPen);
        p.setBrush(colours[c]);
        p.drawPath(curve(c, peak));
    }
    // Clears the brush left by the last colour; otherwise the luma curve would be filled as well.
    // It is drawn last so its outline lies on top.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette().color(QPalette::Text), 1.2));
    p.drawPath(
        curve(THistogram::Luma, std::max<std::uint32_t>(1, FHistogram.Peak(THistogram::Luma))));
}

TInfoPanel::TInfoPanel(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("pnlInfo"));
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setLabelAlignment(Qt::AlignLeft);
    // Row i takes its name, object name and value label from the same index, and showFacts fills
    // the labels by that index too. A new field therefore needs an entry in each list, and both
    // loop limits raised.
    for (int i = 0; i < 10; ++i) {
        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(kFieldObjects[i]));
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        FValues[i] = value;
        // tr() finds these texts because the array marks them with this class's translation
        // context.
        auto* name = new QLabel(tr(kFieldNames[i]) + QLatin1Char(':'), this);
        name->setBuddy(value);
        form->addRow(name, value);
    }
    FHistogram = new THistogramView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(FHistogram);
    // Takes up the spare height, so that the rows and histogram stay at the top.
    layout->addStretch(1);
    setMinimumWidth(200);
    setMaximumWidth(230);
}

// Replaces all facts, and an empty name blanks the rows. The histogram is not touched and keeps
// its last content until ShowPixels is called.
void TInfoPanel::ShowFile(const QString& FileName, QSize PixelSize) {
    FFileName = FileName;
    if (FileName.isEmpty()) {
        FFacts = TPictureFacts();
    } else {
        const QFileInfo info(FileName);
        FFacts = TPictureFacts::Of(TPictureMetadata::FromFile(FileName), PixelSize,
                                   info.exists() ? info.size() : -1);
    }
    showFacts();
}

// Replaces the histogram from the given pixels. Only with Full does the image's own size overwrite
// the one from ShowFile, so a reduced picture must be passed without it. Call this after ShowFile,
// which would otherwise replace that size again.
void TInfoPanel::ShowPixels(const TRGBImage& Image, bool Full) {
    FHistogram->SetHistogram(THistogram::Of(Image));
    if (Full && Image.HasImage()) {
        FFacts.PixelSize = pixelSize(QSize(Image.Width(), Image.Height()));
        showFacts();
    }
}

void TInfoPanel::showFacts() {
    // The order must match kFieldNames. Every label is set each time, so an empty fact wipes the
    // previous file's text.
    const QString* texts[] = {&FFacts.DateTaken, &FFacts.Camera,   &FFacts.Lens,
                              &FFacts.Exposure,  &FFacts.Iso,      &FFacts.FocalLength,
                              &FFacts.PixelSize, &FFacts.FileSize, &FFacts.Place,
                              &FFacts.Keywords};
    for (int i = 0; i < 10; ++i)
        FValues[i]->setText(*texts[i]);
}

} // namespace quillo

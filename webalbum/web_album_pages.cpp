// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/web_album_pages.h"

#include "base/exception.h"
#include "imaging/rgb_image.h"
#include "webalbum/macro_expansion.h"
#include "webalbum/xml_macros_list.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace quillo {

namespace {

const char* const ImageRow = "ImageRow";
const char* const ImageCell = "Image";

// Child node by position; comments and processing instructions were dropped when loading.
pugi::xml_node childAt(const pugi::xml_node& parent, int position) {
    pugi::xml_node child = parent.first_child();
    for (int i = 0; child && i < position; ++i)
        child = child.next_sibling();
    return child;
}

// Text of the element's first child node; an element without content is a template error.
QString elementText(const pugi::xml_node& element) {
    if (!element.first_child())
        throw Exception(
            QCoreApplication::translate("Template", "The template element \"%1\" is empty.")
                .arg(QString::fromUtf8(element.name())));
    return TemplateNodeText(element.first_child());
}

// Every text the generator will read from a page definition, read once so that a malformed
// template fails before any file is written.
void checkDefinition(const pugi::xml_node& definition) {
    for (const pugi::xml_node& child : definition.children()) {
        if (child.type() != pugi::node_element) continue;
        if (qstrcmp(child.name(), ImageRow) != 0) {
            elementText(child);
            continue;
        }
        for (const pugi::xml_node& cell : child.children())
            if (cell.type() == pugi::node_element)
                for (const pugi::xml_node& node : cell.children())
                    TemplateNodeText(node);
    }
}

int imageCells(const pugi::xml_node& row) {
    int cells = 0;
    for (const pugi::xml_node& cell : row.children(ImageCell))
        if (cell.type() == pugi::node_element) ++cells;
    return cells;
}

QString number(qint64 value) {
    return QString::number(value);
}

QString sizeText(int value, bool valid) {
    return valid ? number(value) : QString();
}

// A text the user typed (title, caption, description, keywords, signature, dates), as it has
// to stand in a page: templates place these between tags and in quoted attributes, so markup
// characters become entities, and braces too, so that no text is taken for a macro reference.
// Addresses and file names are not texts: they keep their own form.
QString htmlText(const QString& text) {
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    html.replace(QLatin1Char('{'), QLatin1String("&#123;"));
    html.replace(QLatin1Char('}'), QLatin1String("&#125;"));
    return html;
}

// Relative links of published pages, with the separator of web addresses.
const char* const ThumbLink = "ThumbNails/thumb_";
const char* const PhotoLink = "Photos/photo_";

// Templates made for another platform may write relative links with '\'. Browsers repair those
// in http addresses, but download tools, link checkers and some servers do not: inside quoted
// href and src attribute values every '\' becomes '/', as a browser would read it.
void slashLinks(QStringList& lines) {
    static const QRegularExpression link(
        QStringLiteral("((?:href|src)\\s*=\\s*)(\"[^\"]*\"|'[^']*')"),
        QRegularExpression::CaseInsensitiveOption);
    for (QString& line : lines) {
        if (!line.contains(QLatin1Char('\\'))) continue;
        QString out;
        qsizetype at = 0;
        for (auto it = link.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(line).mid(at, m.capturedStart(2) - at);
            out += m.captured(2).replace(QLatin1Char('\\'), QLatin1Char('/'));
            at = m.capturedEnd(2);
        }
        out += QStringView(line).mid(at);
        line = out;
    }
}

} // namespace

TWebAlbumPages::TWebAlbumPages(const TTemplate& Template, const TImagesList& Pictures,
                               const TSaveParameters& Parameters, const QString& GalleryDate)
    : FPictures(Pictures), FParameters(Parameters), FGalleryDate(GalleryDate) {
    const pugi::xml_node root = Template.TemplateElement();
    if (!root)
        throw Exception(
            QCoreApplication::translate("Template", "The template file \"%1\" holds no template.")
                .arg(Template.FileName));
    FIndexDef = childAt(root, 1);
    FPictureDef = childAt(root, 2);
    if (FIndexDef.type() != pugi::node_element || FPictureDef.type() != pugi::node_element)
        throw Exception(QCoreApplication::translate(
                            "Template", "The template \"%1\" lacks its index page or picture page "
                                        "definition.")
                            .arg(Template.FileName));
    FThumbWidth = TemplateIntAttribute(FIndexDef, "DefaultThumbWidth", 120);
    FThumbHeight = TemplateIntAttribute(FIndexDef, "DefaultThumbHeight", 90);
    FMaxRows = TemplateIntAttribute(FIndexDef, "MaxRows", 4);
    FThumbDensity = TemplateIntAttribute(FIndexDef, "ThumbDensity", 1);
    if (FThumbDensity < 1 || FThumbDensity > 4)
        throw Exception(QCoreApplication::translate(
                            "Template", "The template \"%1\" asks for thumbnails of density %2; "
                                        "\"ThumbDensity\" must be 1, 2, 3 or 4.")
                            .arg(Template.FileName)
                            .arg(FThumbDensity));
    if (FThumbWidth <= 0 || FThumbHeight <= 0)
        throw Exception(QCoreApplication::translate(
                            "Template", "The template \"%1\" asks for a thumbnail size of %2 x %3 "
                                        "pixels; both sides must be at least 1.")
                            .arg(Template.FileName)
                            .arg(FThumbWidth)
                            .arg(FThumbHeight));

    int rows = 0;
    for (const pugi::xml_node& row : FIndexDef.children(ImageRow)) {
        if (rows == 0 && imageCells(row) == 0)
            throw Exception(QCoreApplication::translate(
                                "Template", "The template \"%1\" cannot place pictures: the first "
                                            "\"ImageRow\" of its index page has no \"Image\" "
                                            "cell.")
                                .arg(Template.FileName));
        FPerPage += imageCells(row);
        ++rows;
    }
    if (rows == 1) FPerPage *= FMaxRows;
    if (FPerPage <= 0)
        throw Exception(QCoreApplication::translate(
                            "Template", "The template \"%1\" cannot place pictures: its index page "
                                        "has no \"Image\" cell, or \"MaxRows\" is below 1.")
                            .arg(Template.FileName));
    checkDefinition(FIndexDef);
    checkDefinition(FPictureDef);
}

int TWebAlbumPages::IndexPageCount() const {
    const int n = FPictures.Count();
    return n <= FPerPage ? 1 : (n - 1) / FPerPage + 1;
}

namespace {

// Whether a picture published converted has an alpha channel. Asked for every page that names
// the picture, so each file's answer is kept while its size and time stay.
bool transparent(const QString& FileName) {
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QFileInfo info(FileName);
    const QString key = FileName + QLatin1Char('\n') + QString::number(info.size()) +
                        QLatin1Char('\n') +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
    }
    const bool alpha = TRGBImage::HasAlphaChannel(FileName);
    const QMutexLocker lock(&mutex);
    known.insert(key, alpha);
    return alpha;
}

} // namespace

QString TWebAlbumPages::PictureName(const TImageTemplate& Picture) {
    const QString name = QFileInfo(Picture.FileName).fileName();
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const char* shown : {"jpg", "jpeg", "jpe", "jfif", "png", "webp", "gif"})
        if (suffix == QLatin1String(shown)) return name;
    return name + (transparent(Picture.FileName) ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}

QString TWebAlbumPages::ThumbName(const QString& Name) {
    return Name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ? Name + QStringLiteral(".png")
                                                                     : Name;
}

QString TWebAlbumPages::ThumbPath(const QString& Folder, const QString& Name) {
    return Folder + QStringLiteral("ThumbNails/thumb_") + ThumbName(Name);
}

QString TWebAlbumPages::PhotoPath(const QString& Folder, const QString& Name) {
    return Folder + QStringLiteral("Photos/photo_") + Name;
}

QByteArray TWebAlbumPages::PageBytes(const QStringList& Lines) {
    QByteArray bytes;
    for (const QString& line : Lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

TImageTemplate TWebAlbumPages::picture(int i) const {
    return FPictures.Get(i).value_or(TImageTemplate{});
}

// What stands for picture i where it cannot be seen: its caption, or without one its place in
// the album and the album's title ("Photo 3 of 13 – Summer").
QString TWebAlbumPages::altText(int i) const {
    const QString caption = picture(i).Caption.trimmed();
    if (!caption.isEmpty()) return htmlText(caption);
    QString text = QStringLiteral("Photo %1 of %2").arg(i + 1).arg(FPictures.Count());
    if (const QString title = FParameters.Title.trimmed(); !title.isEmpty())
        text += QStringLiteral(" \u2013 ") + title;
    return htmlText(text);
}

// 1-based number of the index page that shows picture i.
int TWebAlbumPages::indexPageOf(int i) const {
    return std::min(i / FPerPage + 1, IndexPageCount());
}

// The picture's file name as it appears in links. Letters, digits and "-._~!$()*+,;=@" stay;
// everything else (space, '%', '#', '?', quotes, '\\', braces, non-ASCII) is percent-encoded
// as UTF-8, so that every name resolves to its file and none is read as markup or a macro.
QString TWebAlbumPages::linkName(int i, bool Thumb) const {
    QString name = i < 0 ? QString() : PictureName(picture(i));
    if (Thumb && i >= 0) name = ThumbName(name);
    return QString::fromLatin1(QUrl::toPercentEncoding(name, "!$()*+,;=@"));
}

// "{ImageURL}": a web address given with the picture stays; a local file (the program passes the
// picture's own path) becomes the published photo, so no local path reaches a page.
QString TWebAlbumPages::imageUrl(int i) const {
    const QString url = picture(i).URL;
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return htmlText(url);
    return QLatin1String(PhotoLink) + linkName(i);
}

void TWebAlbumPages::addGalleryMacros(TXMLMacrosList& list) const {
    // Pages are published elsewhere: addresses are relative to the output folder, where
    // every page lies.
    list.Add(QStringLiteral("{GalleryURL}"), IndexPageName(1));
    list.Add(QStringLiteral("{GalleryDescription}"), htmlText(FParameters.Description));
    list.Add(QStringLiteral("{GalleryTitle}"), htmlText(FParameters.Title));
    list.Add(QStringLiteral("{GalleryDate}"), htmlText(FGalleryDate));
    list.Add(QStringLiteral("{ImageCount}"), number(FPictures.Count() - 1));
}

QStringList TWebAlbumPages::PicturePage(int i, const TPictureSizes& Sizes, qint64 FileSize) const {
    const int n = FPictures.Count();
    const TImageTemplate pic = picture(i);
    const QString photos = QLatin1String(PhotoLink);
    TXMLMacrosList list;
    addGalleryMacros(list);
    list.Add(QStringLiteral("{ImageNum}"), number(i));
    list.Add(QStringLiteral("{ImageKeywords}"), htmlText(pic.Keywords));
    list.Add(QStringLiteral("{ImageDate}"), htmlText(pic.Date));
    list.Add(QStringLiteral("{ImageURL}"), imageUrl(i));
    list.Add(QStringLiteral("{ImageCaption}"), htmlText(pic.Caption));
    list.Add(QStringLiteral("{ImageTitle}"), htmlText(pic.Title));
    list.Add(QStringLiteral("{ImageHeight}"),
             sizeText(Sizes.Photo.height(), Sizes.Photo.isValid()));
    list.Add(QStringLiteral("{ImageWidth}"), sizeText(Sizes.Photo.width(), Sizes.Photo.isValid()));
    list.Add(QStringLiteral("{LastImagePageFileName}"), photos + linkName(n - 1));
    list.Add(QStringLiteral("{FirstImagePageFileName}"), photos + linkName(n > 0 ? 0 : -1));
    list.Add(QStringLiteral("{ImagePageFileName}"), PicturePageName(i));
    list.Add(QStringLiteral("{ImageFileName}"), photos + linkName(i));
    list.Add(QStringLiteral("{IndexPageFileName}"), IndexPageName(1));
    list.Add(QStringLiteral("{HomePage}"), htmlText(FParameters.HomePage));
    list.Add(QStringLiteral("{FooterText}"), htmlText(FParameters.Footer));
    list.Add(QStringLiteral("{ImageFileSize}"), number(FileSize));
    list.Add(QStringLiteral("{PrevImagePageFileName}"), i > 0 ? PicturePageName(i - 1) : QString());
    list.Add(QStringLiteral("{NextImagePageFileName}"),
             i < n - 1 ? PicturePageName(i + 1) : QString());
    // Added after the list above, so templates that do not name them expand as before.
    list.Add(QStringLiteral("{ImageIndexPageFileName}"), IndexPageName(indexPageOf(i)));
    list.Add(QStringLiteral("{IndexPageNum}"), number(indexPageOf(i)));
    list.Add(QStringLiteral("{IndexPageMax}"), number(IndexPageCount()));
    list.Add(QStringLiteral("{ImageAltText}"), altText(i));
    list.Add(QStringLiteral("{NextImageFileName}"),
             i < n - 1 ? photos + linkName(i + 1) : QString());
    AddFragmentMacros(FPictureDef, list);

    QStringList lines;
    for (const char* part : {"Header", "Image", "Footer"})
        if (const pugi::xml_node element = FPictureDef.child(part)) lines << elementText(element);
    ExpandMacros(lines, list);
    slashLinks(lines);
    return lines;
}

QStringList TWebAlbumPages::IndexPage(int p, const std::function<QSize(int)>& ThumbSize) const {
    const int n = FPictures.Count();
    const int pages = IndexPageCount();
    const int first = (p - 1) * FPerPage;
    const int end = p == pages ? n : FPerPage * p;
    int j = first;
    const auto pageOpen = [&] { return first <= j && j < end; };

    QStringList lines;
    TXMLMacrosList list;
    for (const pugi::xml_node& row : FIndexDef.children(ImageRow)) {
        // A row repeats while the page has pictures to place; the constructor made sure that
        // the first row places at least one per round, and later rows are reached only once
        // the page is full.
        while (pageOpen()) {
            for (const pugi::xml_node& cell : row.children()) {
                if (cell.type() != pugi::node_element) continue;
                if (!pageOpen()) break;
                for (const pugi::xml_node& node : cell.children())
                    lines << TemplateNodeText(node);
                const TImageTemplate pic = picture(j);
                const QSize thumb = ThumbSize(j);
                list.Clear();
                list.Add(QStringLiteral("{ThumbHeight}"),
                         sizeText(thumb.height(), thumb.isValid()));
                list.Add(QStringLiteral("{ThumbWidth}"), sizeText(thumb.width(), thumb.isValid()));
                list.Add(QStringLiteral("{ImageKeywords}"), htmlText(pic.Keywords));
                list.Add(QStringLiteral("{ImageDate}"), htmlText(pic.Date));
                list.Add(QStringLiteral("{ImageUrl}"), imageUrl(j));
                list.Add(QStringLiteral("{ImageCaption}"), htmlText(pic.Caption));
                list.Add(QStringLiteral("{ImageTitle}"), htmlText(pic.Title));
                list.Add(QStringLiteral("{ImagePageFileName}"), PicturePageName(j));
                list.Add(QStringLiteral("{ImageThumbFileName}"),
                         QLatin1String(ThumbLink) + linkName(j, true));
                list.Add(QStringLiteral("{ImageFileName}"), QLatin1String(PhotoLink) + linkName(j));
                list.Add(QStringLiteral("{ImageAltText}"), altText(j));
                AddFragmentMacros(FIndexDef, list);
                ExpandMacros(lines, list);
                if (qstrcmp(cell.name(), ImageCell) == 0) ++j;
            }
        }
    }
    if (const pugi::xml_node header = FIndexDef.child("Header")) lines.prepend(elementText(header));
    if (const pugi::xml_node footer = FIndexDef.child("Footer")) lines.append(elementText(footer));

    const QString photos = QLatin1String(PhotoLink);
    list.Clear();
    addGalleryMacros(list);
    list.Add(QStringLiteral("{ImageNum}"), number(p));
    list.Add(QStringLiteral("{LastImagePageFileName}"), photos + linkName(n - 1));
    list.Add(QStringLiteral("{FirstImagePageFileName}"), photos + linkName(n > 0 ? 0 : -1));
    list.Add(QStringLiteral("{IndexPageMax}"), number(pages));
    list.Add(QStringLiteral("{IndexPageNum}"), number(p));
    list.Add(QStringLiteral("{HomePage}"), htmlText(FParameters.HomePage));
    list.Add(QStringLiteral("{FooterText}"), htmlText(FParameters.Footer));
    // The first index page is written as "Index1.html"; links to it use that exact name so
    // they also work where letter case matters (web servers, most file systems).
    list.Add(QStringLiteral("{IndexPageFileName}"), IndexPageName(1));
    list.Add(QStringLiteral("{PrevIndexPageFileName}"), p > 1 ? IndexPageName(p - 1) : QString());
    list.Add(QStringLiteral("{NextIndexPageFileName}"),
             p < pages ? IndexPageName(p + 1) : QString());
    list.Add(QStringLiteral("{FirstIndexPageFileName}"), IndexPageName(1));
    list.Add(QStringLiteral("{LastIndexPageFileName}"), IndexPageName(pages));
    AddFragmentMacros(FIndexDef, list);
    ExpandMacros(lines, list);
    slashLinks(lines);
    return lines;
}

} // namespace quillo

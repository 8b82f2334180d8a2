// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page texts of one web album run: reads and checks the template's page definitions, and
// builds the expanded lines of every picture page and index page. Pure text work over values
// handed in (no files are read or written here), so the pages of a run come out the same
// whatever order the pictures were processed in.
#include "webalbum/images_list.h"
#include "webalbum/save_parameters.h"
#include "webalbum/template.h"

#include <QSize>
#include <QStringList>
#include <functional>

namespace quillo {

class TXMLMacrosList;

// Sizes of the files written for one picture; an invalid size (unreadable picture) leaves the
// size macros empty.
struct TPictureSizes {
    QSize Photo;
    QSize Thumb;
};

class TWebAlbumPages {
public:
    // Throws Exception, before anything is written, for a template without page definitions,
    // with attribute values that are not integers, a non-positive thumbnail box, an index page
    // that places no picture (no "Image" cell, or a first "ImageRow" without one), or elements
    // whose content is not a single text.
    TWebAlbumPages(const TTemplate& Template, const TImagesList& Pictures,
                   const TSaveParameters& Parameters, const QString& GalleryDate);

    int ThumbBoxWidth() const { return FThumbWidth; }
    int ThumbBoxHeight() const { return FThumbHeight; }
    // "ThumbDensity" of the index page definition: thumbnail files are made for a box this
    // many times the thumbnail box (1 to 4, default 1), while the pages keep the box's sizes.
    int ThumbDensity() const { return FThumbDensity; }
    int PicturesPerPage() const { return FPerPage; }
    int IndexPageCount() const;

    // Expanded lines of picture page i. FileSize: bytes of the source file.
    QStringList PicturePage(int i, const TPictureSizes& Sizes, qint64 FileSize) const;
    // Expanded lines of index page p (1-based). ThumbSize(j) gives the size picture j's
    // thumbnail takes on the page (its file is ThumbDensity() times as large).
    QStringList IndexPage(int p, const std::function<QSize(int)>& ThumbSize) const;

    // Output names. A picture is published under its own file name where browsers show its
    // format (JPEG, PNG, WebP, GIF), else under that name with ".jpg" added, converted
    // ("IMG_1.HEIC.jpg"), or ".png" for a picture with an alpha channel, which keeps its
    // transparency ("logo.tif.png"), so that every name says what its file holds; in page texts
    // names are percent-encoded where a browser would otherwise read them differently.
    static QString PictureName(const TImageTemplate& Picture);
    // The thumbnail's name for a picture's name: the same, except for a GIF (never read here),
    // whose thumbnail, a placeholder, is a PNG (".gif.png").
    static QString ThumbName(const QString& Name);
    static QString IndexPageName(int p) { return QStringLiteral("Index%1.html").arg(p); }
    static QString PicturePageName(int i) { return QStringLiteral("details-%1.html").arg(i); }
    static QString ThumbPath(const QString& Folder, const QString& Name);
    static QString PhotoPath(const QString& Folder, const QString& Name);
    // Lines joined, each followed by CR LF, as UTF-8.
    static QByteArray PageBytes(const QStringList& Lines);

private:
    void addGalleryMacros(TXMLMacrosList& list) const;
    QString linkName(int i, bool Thumb = false) const;
    QString imageUrl(int i) const;
    TImageTemplate picture(int i) const;
    QString altText(int i) const;
    int indexPageOf(int i) const;

    const TImagesList& FPictures;
    TSaveParameters FParameters;
    QString FGalleryDate;
    pugi::xml_node FIndexDef;
    pugi::xml_node FPictureDef;
    int FThumbWidth = 120;
    int FThumbHeight = 90;
    int FMaxRows = 4;
    int FThumbDensity = 1;
    int FPerPage = 0;
};

} // namespace quillo

#include "lists/picture_item.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace quillo {

TPictureItem::TPictureItem(const QString& FileName)
    : FFileName(FileName), FCaption(FileName.mid(FileName.lastIndexOf(QLatin1Char('/')) + 1)) {}

TPictureItem::~TPictureItem() = default;

void TPictureItem::SetCaption(const QString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Changed();
}

void TPictureItem::Changed() {
    if (FOnChange) FOnChange(this);
}

QString TPictureItem::GetInfoText() {
    return QString();
}

void TPictureItem::SetFileName(const QString& NewPath) {
    if (NewPath == FFileName) return;
    FFileName = NewPath;
    FLoaded = false;
}

int TPictureItem::ImageWidth() {
    WaitLoaded();
    return FImageWidth;
}

int TPictureItem::ImageHeight() {
    WaitLoaded();
    return FImageHeight;
}

void TPictureItem::WaitLoaded() {
    if (FLoaded) return;
    QImageReader reader(FFileName);
    const QSize size = reader.size();
    if (size.isValid()) {
        FImageWidth = size.width();
        FImageHeight = size.height();
    }
    FLoaded = true;
}

bool TPictureItem::RenameTo(const QString& NewPath) {
    // Like a platform file move: an existing target is never replaced.
    if (QFileInfo::exists(NewPath) || !QFile::rename(FFileName, NewPath)) return false;
    FFileName = NewPath;
    return true;
}

} // namespace quillo

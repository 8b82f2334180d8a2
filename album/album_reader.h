// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads an album file into an album. Values are applied through the album's and the pictures'
// setters, so their checks guard the file too; while reading, nothing is written back and
// OnChange is not raised (OnImagesChange is, once per picture added).
// The picture records are checked in full by Read, but become picture objects only when the
// album's pictures are first asked for (TAlbum::Images), or at once when someone listens to
// OnImagesChange: opening a collection of many albums then costs little more than reading
// their files.
// Failure: raises quillo::Exception with the first error ("Invalid stream format", "Stream read
// error", "Error reading TAlbum.Keywords: ..."); what was applied before it stays applied, and
// the pictures read completely before it stay in the album.
// Thread: the thread that owns the album.
#include "base/datetime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

namespace quillo {

class TAlbum;
class TAlbumImage;

class TAlbumReader {
public:
    // Data's bytes must stay valid while Owner lives (or, without Owner, as long as Data).
    static void Read(TAlbum& Album, const QByteArray& Data,
                     const std::shared_ptr<const void>& Owner = {});

    // Turns the picture records Data[Begin, End) into pictures of Album. The records must have
    // passed Read's checks; Now dates pictures without dates of their own.
    static void ReadPictures(TAlbum& Album, const QByteArray& Data, qsizetype Begin, qsizetype End,
                             TDateTime Now);

private:
    struct Value;

    TAlbumReader(const QByteArray& Data, std::shared_ptr<const void> Owner)
        : FOwnedData(Data), FOwner(std::move(Owner)), FData(FOwnedData) {}

    quint8 PeekByte() const;
    quint8 ReadByte();
    QByteArrayView ReadBytes(qint64 Count);
    qint32 ReadInt32();
    QByteArrayView ReadShortString();
    Value ReadValue();
    void ReadPrefix();
    void ReadEndOfChildren();

    // Prefix, class name, component name, property records until 00, no child components.
    // An error inside a property is reported with the component (or class) and property name.
    void ReadComponent(QString& ComponentName, const QString& ClassName,
                       const std::function<void(QByteArrayView)>& ReadProperty);
    void ReadAlbum(TAlbum& Album);
    void ReadAlbumProperty(TAlbum& Album, QByteArrayView Name);
    // Checks the picture records up to the 00 that ends the list and hands the range of those
    // read completely to the album, also when one of them fails.
    void CheckPictures(TAlbum& Album);
    // Image null: the record is only checked.
    void ReadPicture(TAlbumImage* Image);
    void ReadPictureProperty(TAlbumImage* Image, QString& ComponentName, QByteArrayView Name);

    // What deferred pictures keep of the file; FData views it.
    QByteArray FOwnedData;
    std::shared_ptr<const void> FOwner;
    QByteArrayView FData;
    qsizetype FPos = 0;
};

} // namespace quillo

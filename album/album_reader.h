#pragma once
// Reads an album file into an album. Values are applied through the album's and the pictures'
// setters, so their checks guard the file too; while reading, nothing is written back and
// OnChange is not raised (OnImagesChange is, once per picture added).
// Failure: raises quillo::Exception with the first error ("Invalid stream format", "Stream read
// error", "Error reading TAlbum.Keywords: ..."); what was applied before it stays applied.
// Thread: the thread that owns the album.
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace quillo {

class TAlbum;
class TAlbumImage;

class TAlbumReader {
public:
    static void Read(TAlbum& Album, QByteArrayView Data);

private:
    struct Value;

    explicit TAlbumReader(QByteArrayView Data) : FData(Data) {}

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
    void ReadPictures(TAlbum& Album);
    void ReadPicture(TAlbumImage& Image);
    void ReadPictureProperty(TAlbumImage& Image, QByteArrayView Name);

    QByteArrayView FData;
    qsizetype FPos = 0;
};

} // namespace quillo

#include "tests/webalbum/webalbum_fixture.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace quillo::test {

QString writeTemplateFile(const QString& Dir, const QString& File, const QString& Body) {
    return writeFile(Dir + QLatin1Char('/') + File,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Body.toUtf8());
}

QString templateBody(const QString& IndexDefinition, const QString& PictureDefinition,
                     const QString& Attributes) {
    return QStringLiteral("<Template %1>\n <Description>Test template</Description>\n %2\n %3\n"
                          "</Template>\n")
        .arg(Attributes, IndexDefinition, PictureDefinition);
}

QString writeGridTemplate(const QString& Dir, int MaxRows) {
    const QString cell = QStringLiteral(
        "<Image><![CDATA[<td><a href=\"{ImagePageFileName}\"><img src=\"{ImageThumbFileName}\" "
        "width=\"{ThumbWidth}\" height=\"{ThumbHeight}\"></a>]]></Image>");
    const QString index =
        QStringLiteral("<IndexPage MaxRows=\"%1\">\n"
                       "  <Header><![CDATA[<h1>{GalleryTitle}</h1> page={ImageNum} "
                       "count={ImageCount} prev={PrevIndexPageFileName} "
                       "next={NextIndexPageFileName} first={FirstIndexPageFileName} "
                       "last={LastIndexPageFileName} index={IndexPageFileName} "
                       "firstphoto={FirstImagePageFileName} lastphoto={LastImagePageFileName}"
                       "]]></Header>\n"
                       "  <ImageRow><RowStart><![CDATA[<tr>]]></RowStart>%2%2%2"
                       "<RowEnd><![CDATA[</tr>]]></RowEnd></ImageRow>\n"
                       "  <Footer><![CDATA[<p>{FooterText}</p>]]></Footer>\n"
                       "</IndexPage>")
            .arg(MaxRows)
            .arg(cell);
    const QString picture = QStringLiteral(
        "<PicturePage>\n"
        "  <Header><![CDATA[<h1>{GalleryTitle}</h1>]]></Header>\n"
        "  <Prev><![CDATA[<a href=\"{PrevImagePageFileName}\">prev</a>]]></Prev>\n"
        "  <Next><![CDATA[<a href=\"{NextImagePageFileName}\">next</a>]]></Next>\n"
        "  <Image><![CDATA[num={ImageNum} count={ImageCount} size={ImageWidth}x{ImageHeight} "
        "photo={ImageFileName} bytes={ImageFileSize} caption={ImageCaption} {Prev}{Next} "
        "index={IndexPageFileName}]]></Image>\n"
        "  <Footer><![CDATA[<p>{FooterText}</p>]]></Footer>\n"
        "</PicturePage>");
    return writeTemplateFile(Dir, QStringLiteral("grid.neotmpl"), templateBody(index, picture));
}

QString makePicture(const QString& Path, QSize Size) {
    QImage image(Size, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, Size.width(), Size.height());
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(230, 200, 80));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QDir().mkpath(QFileInfo(Path).absolutePath());
    image.save(Path);
    return Path;
}

TImagesList makePictures(const QString& Dir, int Count, QSize Size) {
    TImagesList list;
    for (int i = 0; i < Count; ++i) {
        const QString path = makePicture(
            QStringLiteral("%1/p%2.jpg").arg(Dir).arg(i, 2, 10, QLatin1Char('0')), Size);
        TImageTemplate record;
        record.FileName = record.URL = path;
        record.Caption = QStringLiteral("Caption %1").arg(i);
        record.Title = QStringLiteral("Title %1").arg(i);
        record.Date = QStringLiteral("1/2/03");
        list.Add(record);
    }
    return list;
}

int countOf(const QByteArray& Text, const QByteArray& Needle) {
    int count = 0;
    for (qsizetype at = Text.indexOf(Needle); at >= 0;
         at = Text.indexOf(Needle, at + Needle.size()))
        ++count;
    return count;
}

} // namespace quillo::test

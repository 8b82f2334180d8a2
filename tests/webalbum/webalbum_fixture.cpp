// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/webalbum/webalbum_fixture.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace quillo::test {

// Writes the template files and pictures that the web album tests work on, and counts text in
// bytes. A grid template is built in layers: two page definitions are composed, wrapped in one
// template element and written below an XML declaration. Pictures are painted from a size and a
// seed alone, so equal arguments give the same painting, and a list of pictures takes its seeds
// from the loop index. The functions share no state and hand back plain values, so they can be
// called in any order.
QString writeTemplateFile(const QString& Dir, const QString& File, const QString& Body) {
    return writeFile(Dir + QLatin1Char('/') + File,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Body.toUtf8());
}

QString templateBody(const QString& IndexDefinition, const QString& PictureDefinition,
                     const QString& Attributes) {
    // One arg call fills all three places at once, so a percent sign followed by a digit inside a
    // definition is not taken for another place, as it would be with chained calls. The attributes
    // come last as a parameter but go in first.
    return QStringLiteral("<Template %1>\n <Description>Test template</Description>\n %2\n %3\n"
                          "</Template>\n")
        .arg(Attributes, IndexDefinition, PictureDefinition);
}

QString writeGridTemplate(const QString& Dir, int MaxRows) {
    const QString cell = QStringLiteral(
        "<Image><![CDATA[<td><a href=\"{ImagePageFileName}\"><img src=\"{ImageThumbFileName}\" "
        "width=\"{ThumbWidth}\" height=\"{ThumbHeight}\"></a>]]></Image>");
    // Filling %1 with the number leaves %2, which stands three times, so the next arg call puts
    // the same cell in all three and a row holds three pictures.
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

QString makePicture(const QString& Path, QSize Size, int Seed) {
    QImage image(Size, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The remainder keeps the hue within the colour circle: seed 1 gives 47, seed 8 gives 376 and
    // so 16.
    const int hue = (Seed * 47) % 360;
    QLinearGradient sky(0, 0, 0, Size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 235));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 250));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 90, 255));
    const int r = qMax(2, Size.height() / 8);
    // Seeds 0 to 4 move the disc from two to six eighths of the width, then repeat: seed 3 on a
    // width of 64 gives 40.
    painter.drawEllipse(QPoint(Size.width() * (2 + Seed % 5) / 8, Size.height() / 4), r, r);
    QPainterPath hills;
    hills.moveTo(0, Size.height());
    hills.cubicTo(Size.width() * .3, Size.height() * .45, Size.width() * .6, Size.height() * .9,
                  Size.width(), Size.height() * .55);
    hills.lineTo(Size.width(), Size.height());
    painter.setBrush(QColor::fromHsv((hue + 90) % 360, 140, 120));
    painter.drawPath(hills);
    // Painting has to end before the image is saved.
    painter.end();
    // QImage::save does not create folders, so the parent folder is made first.
    QDir().mkpath(QFileInfo(Path).absolutePath());
    image.save(Path);
    return Path;
}

TImagesList makePictures(const QString& Dir, int Count, QSize Size) {
    TImagesList list;
    for (int i = 0; i < Count; ++i) {
        const QString path = makePicture(
            QStringLiteral("%1/p%2.jpg").arg(Dir).arg(i, 2, 10, QLatin1Char('0')), Size, i);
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
    // The search resumes behind the match it found, so "aa" counts once in "aaa".
    for (qsizetype at = Text.indexOf(Needle); at >= 0;
         at = Text.indexOf(Needle, at + Needle.size()))
        ++count;
    return count;
}

} // namespace quillo::test

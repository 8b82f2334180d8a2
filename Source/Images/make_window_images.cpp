// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the quick start and about windows. Run once after changing a shape:
//   g++ -std=c++20 -fPIC Source/Images/make_window_images.cpp -o /tmp/make_window_images \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_window_images Source/Images
// The outputs are committed; the build only compiles them in (quillo.qrc). Each picture is drawn
// a second time at twice the size from the same shapes (NAME@2x.png), for screens with two
// device pixels per logical pixel.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// Paints four pictures in memory and writes each as a PNG at two scales, eight files in one run.
// main goes through the scales and hands what the make functions return to save. Those functions
// get their image from canvas, whose device pixel ratio lets the same logical coordinates serve
// both sizes. drawPhoto and drawAlbum paint with the caller's painter and put its state back, so
// their calls can stand between other drawing. Later shapes cover earlier ones, so the order of
// the calls is part of each picture.
const QColor kDeepBlue(88, 116, 164);   // the program's line colour
const QColor kLightBlue(121, 162, 224); // bottom of the pane bands
const QColor kPaper(236, 244, 246);     // top of the pane bands

// A canvas of W x H logical pixels, Scale device pixels each: the painting code is the same for
// both sizes.
QImage canvas(int w, int h, QImage::Format format, int scale) {
    // For w 640, h 480 and scale 2 this allocates 1280 x 960 pixels. Their content is undefined
    // until the caller fills the whole canvas.
    QImage img(w * scale, h * scale, format);
    // A QPainter opened on the image scales by this ratio, so coordinates, pen widths and font
    // sizes are all given in logical pixels.
    img.setDevicePixelRatio(scale);
    return img;
}

QFont font(int pixels, int weight = QFont::Normal) {
    // Qt substitutes another family without an error where Lato is not installed, so the fonts of
    // the machine that runs this decide how the text looks.
    QFont f(QStringLiteral("Lato"));
    // A size in pixels rather than points keeps the text independent of the screen's dots per
    // inch, so it keeps its proportion to the fixed text boxes.
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A small landscape photograph: sky, sun and two hills inside a white frame.
void drawPhoto(QPainter& p, const QRectF& r, double angle, const QColor& sky) {
    p.save();
    // With the origin in the middle, the photo turns about its own centre. r is the rectangle
    // before the turn, so the corners of a tilted photo reach beyond it.
    p.translate(r.center());
    p.rotate(angle);
    const QRectF frame(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(frame.translated(3, 4), 3, 3);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(200, 208, 220), 1));
    p.drawRoundedRect(frame, 3, 3);
    const double m = r.width() * 0.06;
    // The lower border is 2.6 times as wide as the others. A photo of 170 x 140 has m = 10.2,
    // which leaves a picture 149.6 wide and 140 - 10.2 - 26.52 = 103.28 high.
    const QRectF pic = frame.adjusted(m, m, -m, -m * 2.6);
    QLinearGradient skyFill(pic.topLeft(), pic.bottomLeft());
    skyFill.setColorAt(0, sky.lighter(105));
    skyFill.setColorAt(1, sky.lighter(150));
    p.setPen(Qt::NoPen);
    p.setBrush(skyFill);
    p.drawRect(pic);
    p.setClipRect(pic);
    p.setBrush(QColor(255, 214, 102));
    const double sun = pic.width() * 0.14;
    // The centre lies 1.6 and 1.5 radii from the edges, so the whole disc stays inside the
    // picture.
    p.drawEllipse(QPointF(pic.right() - sun * 1.6, pic.top() + sun * 1.5), sun, sun);
    QPainterPath far;
    far.moveTo(pic.left(), pic.bottom());
    far.lineTo(pic.left(), pic.top() + pic.height() * 0.62);
    far.quadTo(pic.left() + pic.width() * 0.30, pic.top() + pic.height() * 0.25,
               pic.left() + pic.width() * 0.62, pic.top() + pic.height() * 0.66);
    far.lineTo(pic.right(), pic.bottom());
    far.closeSubpath();
    p.setBrush(QColor(96, 150, 120));
    p.drawPath(far);
    QPainterPath nearHill;
    nearHill.moveTo(pic.left(), pic.bottom());
    nearHill.quadTo(pic.left() + pic.width() * 0.55, pic.top() + pic.height() * 0.48, pic.right(),
                    pic.top() + pic.height() * 0.72);
    nearHill.lineTo(pic.right(), pic.bottom());
    nearHill.closeSubpath();
    p.setBrush(QColor(70, 124, 92));
    p.drawPath(nearHill);
    // Drops the rotation and the clip as well; otherwise the caller's next shapes would be turned
    // and cut to this picture.
    p.restore();
}

// A closed album: a coloured cover with a photo window, optionally with a "+" badge.
void drawAlbum(QPainter& p, const QRectF& r, const QColor& cover, bool plus, bool grey) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 35));
    p.drawRoundedRect(r.translated(2, 2), 3, 3);
    p.setBrush(Qt::white);
    // The cover painted next hides all of this but a white strip 2 wide along the right and bottom
    // edges.
    p.drawRoundedRect(r.adjusted(4, 2, 2, 2), 2, 2); // pages
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, cover.lighter(120));
    fill.setColorAt(1, cover);
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(cover.darker(130));
    p.drawRect(QRectF(r.left(), r.top(), r.width() * 0.12, r.height()));
    const QRectF window(r.left() + r.width() * 0.28, r.top() + r.height() * 0.22, r.width() * 0.56,
                        r.height() * 0.40);
    p.setBrush(QColor(255, 255, 255, grey ? 150 : 220));
    p.drawRect(window);
    p.setBrush(grey ? QColor(180, 180, 180) : QColor(96, 150, 120));
    QPainterPath hill;
    hill.moveTo(window.bottomLeft());
    // The curve rises only halfway to its control point: that lies 80% of the window height above
    // the base, so the hill is 40% high.
    hill.quadTo(window.center().x(), window.top() + window.height() * 0.2, window.right(),
                window.bottom());
    hill.closeSubpath();
    p.drawPath(hill.translated(0, -1));
    if (plus) {
        // The badge is centred on the lower right corner and sticks out of r. For the 30 wide
        // album of the buttons its radius is 7.8, so callers must leave that room.
        const QPointF c(r.right() - 1, r.bottom() - 1);
        const double rad = r.width() * 0.26;
        p.setBrush(grey ? QColor(170, 170, 170) : QColor(76, 160, 84));
        p.setPen(QPen(Qt::white, 2));
        p.drawEllipse(c, rad, rad);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-rad * 0.5, 0), c + QPointF(rad * 0.5, 0));
        p.drawLine(c + QPointF(0, -rad * 0.5), c + QPointF(0, rad * 0.5));
    }
    p.restore();
}

// One picture button: four frames (disabled, normal, mouse over, pressed) side by side, each
// with the caption and a short explanation drawn in, transparent outside the rounded face.
QImage makeButton(const QString& title, const QString& line, bool plus, int scale) {
    const int w = 300, h = 64;
    QImage strip = canvas(w * 4, h, QImage::Format_ARGB32_Premultiplied, scale);
    // Clears the undefined pixels; what lies outside the rounded faces is never painted later and
    // has to be transparent.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int frame = 0; frame < 4; ++frame) {
        const bool grey = frame == 0;
        const int shift = frame == 3 ? 1 : 0;
        const QRectF face(frame * w + 1.5 + shift, 1.5 + shift, w - 4, h - 4);
        QColor top, bottom, edge;
        switch (frame) {
        case 0:
            top = QColor(244, 244, 244), bottom = QColor(230, 230, 230);
            edge = QColor(196, 196, 196);
            break;
        case 1:
            top = Qt::white, bottom = QColor(238, 243, 250), edge = QColor(170, 188, 218);
            break;
        case 2:
            top = QColor(246, 250, 255), bottom = QColor(216, 230, 250), edge = kDeepBlue;
            break;
        default:
            // Pressed, the gradient runs from darker to lighter, the reverse of the other frames,
            // so the face looks pushed in.
            top = QColor(214, 226, 244), bottom = QColor(228, 236, 250), edge = kDeepBlue;
            break;
        }
        if (frame != 3) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 22));
            p.drawRoundedRect(face.translated(1, 2), 9, 9);
        }
        QLinearGradient g(face.topLeft(), face.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setBrush(g);
        p.setPen(QPen(edge, frame == 2 || frame == 3 ? 1.5 : 1));
        p.drawRoundedRect(face, 9, 9);

        const QColor cover = plus ? QColor(206, 120, 64) : QColor(72, 110, 176);
        drawAlbum(p, QRectF(face.left() + 16, face.top() + 13, 30, 34),
                  grey ? QColor(160, 160, 160) : cover, plus, grey);
        p.setPen(grey ? QColor(150, 150, 150) : QColor(30, 48, 84));
        p.setFont(font(17, QFont::Bold));
        // The text starts 64 in, right of the album, and its box ends 8 before the right edge of
        // the face: 296 - 72 = 224 wide. A longer caption is not shortened or wrapped.
        p.drawText(QRectF(face.left() + 64, face.top() + 9, face.width() - 72, 24),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
        p.setPen(grey ? QColor(165, 165, 165) : QColor(90, 100, 118));
        p.setFont(font(12));
        p.drawText(QRectF(face.left() + 64, face.top() + 33, face.width() - 72, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, line);
    }
    return strip;
}

QImage makeQuickStart(int scale) {
    QImage img = canvas(640, 480, QImage::Format_RGB32, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient body(0, 0, 0, 480);
    body.setColorAt(0, Qt::white);
    body.setColorAt(1, QColor(240, 245, 252));
    // Covers the whole canvas, so no undefined pixel is left in this opaque format.
    p.fillRect(QRect(0, 0, 640, 480), body);

    QLinearGradient band(0, 0, 640, 110);
    band.setColorAt(0, kDeepBlue);
    band.setColorAt(1, kLightBlue);
    p.fillRect(QRect(0, 0, 640, 110), band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 26));
    p.drawEllipse(QPointF(560, -40), 170, 170);
    p.drawEllipse(QPointF(470, 130), 90, 90);
    // Drawn after the two circles, which reach below the band, so that the line stays unbroken.
    p.fillRect(QRect(0, 110, 640, 1), kDeepBlue.darker(115));

    drawPhoto(p, QRectF(36, 26, 62, 56), -8, QColor(120, 172, 230));
    p.setPen(Qt::white);
    p.setFont(font(34, QFont::Bold));
    // A point given to drawText is the left end of the baseline, not the top of the text.
    p.drawText(QPointF(116, 62), QStringLiteral("Tansywheel Quillo"));
    p.setPen(QColor(232, 240, 252));
    p.setFont(font(15));
    p.drawText(QPointF(118, 88), QStringLiteral("Your photos, gathered into albums"));

    // A loose stack of prints on the right.
    drawPhoto(p, QRectF(402, 168, 170, 140), 9, QColor(236, 170, 120));
    // Each print overlaps the ones before it. Even tilted, they stay right of about x = 370 and
    // above the strip that starts at y = 400.
    drawPhoto(p, QRectF(380, 196, 170, 140), -6, QColor(140, 190, 236));
    drawPhoto(p, QRectF(430, 236, 150, 124), 3, QColor(110, 160, 220));

    p.fillRect(QRect(0, 400, 640, 80), QColor(232, 239, 248));
    p.fillRect(QRect(0, 400, 640, 1), QColor(196, 210, 232));
    return img;
}

QImage makeAbout(int scale) {
    QImage img = canvas(400, 250, QImage::Format_RGB32, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 400, 250), Qt::white);
    QLinearGradient side(0, 0, 0, 250);
    side.setColorAt(0, kDeepBlue);
    side.setColorAt(1, kLightBlue);
    p.fillRect(QRect(0, 0, 112, 250), side);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 24));
    p.drawEllipse(QPointF(20, 230), 80, 80);
    // This circle reaches x = 150, past the 112 wide side band, but white over the white ground
    // changes nothing, so only the part on the band shows.
    p.drawEllipse(QPointF(110, 20), 40, 40);
    drawPhoto(p, QRectF(22, 30, 70, 62), 8, QColor(236, 170, 120));
    drawPhoto(p, QRectF(18, 44, 70, 62), -6, QColor(120, 172, 230));
    return img;
}

bool save(const QImage& img, const QString& folder, const QString& name) {
    // The folder must exist, as QImage::save does not create it; the suffix in name selects the
    // file format.
    const QString path = folder + QLatin1Char('/') + name;
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Prints device pixels, so the quick start picture at scale 2 shows as 1280x960.
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before the first font or text is used.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = true;
    for (int scale : {1, 2}) {
        // The resource loader builds the same @2x name to find the larger version, so the two must
        // stay in step.
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        // &= does not short-circuit, so after a failed write the remaining pictures are still made
        // and the exit code is 1.
        ok &= save(makeQuickStart(scale), folder, QStringLiteral("quick_start") + suffix);
        ok &= save(makeButton(QStringLiteral("View My Albums"),
                              QStringLiteral("Browse and describe the albums you have"), false,
                              scale),
                   folder, QStringLiteral("quick_start_albums") + suffix);
        ok &=
            save(makeButton(QStringLiteral("Start a New Album"),
                            QStringLiteral("Create an album and fill it with photos"), true, scale),
                 folder, QStringLiteral("quick_start_new") + suffix);
        ok &= save(makeAbout(scale), folder, QStringLiteral("about") + suffix);
    }
    return ok ? 0 : 1;
}

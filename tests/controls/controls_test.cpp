// SPDX-License-Identifier: GPL-3.0-or-later
#include "Source/resources.h"
#include "controls/click_sound.h"
#include "controls/ex_group_box.h"
#include "controls/hot_label.h"
#include "controls/palette_colours.h"
#include "controls/skin_button.h"
#include "tests/support/dark_palette.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillo;

namespace {

// Fixing the format at RGB32 lets two grabs be compared pixel by pixel, whatever format the
// platform gives a grabbed pixmap.
QImage grabImage(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A strip of `frames` frames, each w x h filled with its own colour (frame i: red = 10 + 20 i).
QPixmap stripOf(int frames, int w, int h) {
    // All frames lie side by side in one row, frame i starting at x = i * w, so stripOf(4, 16, 16)
    // is 64 x 16 pixels. The red value must stay within 255, which leaves room for 13 frames.
    QImage img(frames * w, h, QImage::Format_RGB32);
    QPainter p(&img);
    for (int i = 0; i < frames; ++i)
        p.fillRect(i * w, 0, w, h, QColor(10 + 20 * i, 0, 0));
    return QPixmap::fromImage(img);
}

// Undoes the colour formula of stripOf: a red of 50 gives (50 - 10) / 20 = frame 2. The button
// must show such a strip and be more than 8 pixels wide and high, and (8, 8) must not lie on a
// focus outline, whose inverted pixels would give a wrong number.
int shownFrame(TSkinButton& b) {
    return (QColor(grabImage(&b).pixel(8, 8)).red() - 10) / 20;
}

// sendEvent delivers the event before it returns, so the hover state can be tested on the next
// line, the event may live on the stack, and the real mouse pointer plays no part.
void enter(QWidget* w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST(ExGroupBox, GradientBandRunsExactlyFromTopToBottomColour) {
    QWidget parent;
    TExGroupBox box(&parent);
    box.SetStyle(TExStyle::es_Custom);
    box.SetColorGradientTop(ColorFromRef(0x00F6F4EC));
    box.SetColorGradientBtm(ColorFromRef(0x00E0A279));
    box.SetColorBorder(ColorFromRef(0x00A47458));
    // The border value is the height of the gradient band. Row 0 is the border line, rows 1 to 16
    // are the band and row 17 is the first row of the white body, which is why the probes below
    // sit at y = 1, 16 and 17.
    box.SetBorder(16);
    box.resize(100, 60);
    const QImage img = grabImage(&box);
    EXPECT_EQ(QColor(img.pixel(0, 0)), ColorFromRef(0x00A47458));
    EXPECT_EQ(QColor(img.pixel(99, 59)), ColorFromRef(0x00A47458));
    EXPECT_EQ(QColor(img.pixel(90, 1)), ColorFromRef(0x00F6F4EC));
    EXPECT_EQ(QColor(img.pixel(90, 16)), ColorFromRef(0x00E0A279));
    EXPECT_EQ(QColor(img.pixel(90, 17)), QColor(Qt::white));
    // Children stay clear of the border and the band.
    EXPECT_EQ(box.contentsRect(), QRect(1, 17, 98, 42));

    // Middle lines truncate toward zero per channel, also when a channel falls.
    const QColor mid = TExGroupBox::GradientLine(QColor(200, 10, 0), QColor(0, 20, 255), 1, 4);
    EXPECT_EQ(mid, QColor(200 - 66, 10 + 3, 85));
    // With a single line the divisor, lines minus one, would be zero; the expected result is the
    // top colour.
    EXPECT_EQ(TExGroupBox::GradientLine(QColor(1, 2, 3), QColor(9, 9, 9), 0, 1), QColor(1, 2, 3));
}

TEST(ExGroupBox, ColourOutsideTheStyleMakesItCustom) {
    TExGroupBox box;
    EXPECT_EQ(box.Style(), TExStyle::es_WindowsXP);
    EXPECT_EQ(box.Border(), 18);
    EXPECT_EQ(box.size(), QSize(185, 96));
    EXPECT_TRUE(box.HeaderFont().bold());
    // Setting the colour the style already has must leave the style alone. The next value differs
    // by one in a single channel, and that is enough to make it custom.
    box.SetColorBorder(ColorFromRef(0x00F7DFD6));
    EXPECT_EQ(box.Style(), TExStyle::es_WindowsXP);
    box.SetColorBorder(ColorFromRef(0x00F7DFD7));
    EXPECT_EQ(box.Style(), TExStyle::es_Custom);
    // Choosing a named style replaces the colours set by hand, so the border changed above is
    // expected to be gone.
    box.SetStyle(TExStyle::es_TuneUp);
    EXPECT_EQ(box.ColorGradientTop(), ColorFromRef(0x00FFE3D6));
    EXPECT_EQ(box.ColorBorder(), ColorFromRef(0x00DEC3AD));
    EXPECT_EQ(box.HeaderFontColor(), ColorFromRef(0x007B2D02));
}

// A four-frame strip holds disabled, normal, hovered and pressed, as frames 0 to 3. The button
// takes the size of one frame from the picture, so nothing here resizes it.
TEST(SkinButton, StripFramesFollowTheState) {
    QWidget parent;
    TSkinButton b(&parent);
    b.SetPicture(stripOf(4, 16, 16));
    EXPECT_EQ(b.size(), QSize(16, 16));
    EXPECT_EQ(shownFrame(b), 1);
    enter(&b);
    EXPECT_TRUE(b.Hot());
    EXPECT_EQ(shownFrame(b), 2);
    leave(&b);
    EXPECT_EQ(shownFrame(b), 1);
    b.setDown(true);
    EXPECT_EQ(shownFrame(b), 3);
    b.setDown(false);
    b.setEnabled(false);
    EXPECT_EQ(shownFrame(b), 0);

    // Seven frames: the button is one seventh of the strip wide.
    b.SetOwnerDrawFocus(true);
    // With owner-drawn focus on, the 140 pixel strip is divided by seven and gives 20; division by
    // four would give a width of 35.
    b.SetPicture(stripOf(7, 20, 16));
    EXPECT_EQ(b.size(), QSize(20, 16));
}

TEST(SkinButton, FocusShowsTheDottedRectangleOrTheFocusedFrames) {
    struct Case {
        int frames; // 0: no picture
        // The order is left, top, right, bottom. The case {1, 3, 4, 2} uses four different values
        // so that two swapped sides show up as changed pixels off the outline.
        QMargins insets;
        bool dotted; // else the focused frame shows the focus
    } cases[] = {
        {4, {2, 2, 2, 2}, true},
        {4, {1, 3, 4, 2}, true},
        {0, {3, 3, 3, 3}, true},
        {7, {2, 2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(100, 60);
        TSkinButton b(&parent);
        // A second widget that can hold the focus, so that the button can be grabbed once without
        // it. It is moved to y = 40, below the button, which is at most 24 pixels high.
        QLineEdit other(&parent);
        other.move(0, 40);
        b.SetOwnerDrawFocus(c.frames == 7);
        if (c.frames)
            b.SetPicture(stripOf(c.frames, 24, 20));
        else
            b.resize(40, 24);
        b.SetFocusInsets(c.insets.left(), c.insets.top(), c.insets.right(), c.insets.bottom());
        parent.show();
        // A widget has the keyboard focus only while its window is the active one, so without this
        // hasFocus() below could fail.
        QApplication::setActiveWindow(&parent);
        other.setFocus();
        const QImage plain = grabImage(&b);
        // The focus is given as if by the Tab key, since a style may draw it only for keyboard
        // use. The button's state is otherwise the same in both grabs, so the pixels that differ
        // are the focus mark.
        b.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(b.hasFocus());
        const QImage focused = grabImage(&b);
        if (!c.dotted) {
            EXPECT_EQ(shownFrame(b), 4);
            continue;
        }
        // For the 24 x 20 button with insets {1, 3, 4, 2} this is x = 1, y = 3, 19 wide and 15
        // high. QRect counts its last pixel in, so right() is 19 and bottom() is 17.
        const QRect outline = b.rect().marginsRemoved(c.insets);
        int changedTop = 0, changedLeft = 0, changedRight = 0, changedBottom = 0;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const QRgb before = plain.pixel(x, y), after = focused.pixel(x, y);
                if (before == after) continue;
                const bool onOutline =
                    outline.contains(x, y) && (x == outline.left() || x == outline.right() ||
                                               y == outline.top() || y == outline.bottom());
                ASSERT_TRUE(onOutline) << x << "," << y << " frames " << c.frames;
                // The mask leaves out the unused top byte of an RGB32 pixel. On frame 1 a pixel of
                // 0x1E0000 must become 0xE1FFFF.
                EXPECT_EQ(after & 0xFFFFFF, ~before & 0xFFFFFF) << "inverted, to show on anything";
                // Each comparison adds 0 or 1. A corner pixel belongs to two sides and is counted
                // for both, which together with odd lengths is why the totals below may be off by
                // one: a side of 19 pixels may have 8 to 10 dots.
                changedTop += y == outline.top();
                changedBottom += y == outline.bottom();
                changedLeft += x == outline.left();
                changedRight += x == outline.right();
            }
        }
        // Every other pixel of each side.
        EXPECT_NEAR(changedTop, outline.width() / 2, 1) << c.frames;
        EXPECT_NEAR(changedBottom, outline.width() / 2, 1) << c.frames;
        EXPECT_NEAR(changedLeft, outline.height() / 2, 1) << c.frames;
        EXPECT_NEAR(changedRight, outline.height() / 2, 1) << c.frames;
    }
}

TEST(SkinButton, GroupReleasesOthersAndClickPlaysSound) {
    int sounds = 0;
    // The hook stands in for the sound and is shared by all buttons. It refers to a local counter,
    // so the previous hook must be put back before the test ends.
    const ClickSoundHook previous = SetClickSoundHook([&] { ++sounds; });
    QWidget parent;
    TSkinButton a(&parent), b(&parent), other(&parent);
    // a and b keep the group they were created with and so exclude each other; this one latches by
    // itself in group 1.
    other.SetGroupIndex(1);
    for (TSkinButton* x : {&a, &b, &other})
        x->resize(20, 20);
    int pushes = 0;
    a.OnPush = [&](TSkinButton*) { ++pushes; };
    int clicks = 0;
    b.OnClick = [&](TSkinButton*) { ++clicks; };

    QTest::mouseClick(&other, Qt::LeftButton);
    QTest::mouseClick(&a, Qt::LeftButton);
    EXPECT_TRUE(a.Down());
    EXPECT_EQ(pushes, 1);
    QTest::mouseClick(&a, Qt::LeftButton); // a latched button stays down
    EXPECT_TRUE(a.Down());
    EXPECT_EQ(pushes, 1);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    // OnPush reports both directions of a latch: once when a went down, and now again because
    // pressing b released it. The click on the already latched a raised nothing.
    EXPECT_EQ(pushes, 2);
    EXPECT_TRUE(other.Down()); // another group
    EXPECT_EQ(clicks, 1);
    // One sound for each of the four clicks, including the one on a that changed no state.
    EXPECT_EQ(sounds, 4);

    b.SetPlaySound(false);
    a.SetPushButton(false);
    a.SetDown(false);
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&a, Qt::LeftButton);
    // Only the click on a adds a sound, 4 + 1 = 5, because b has been silenced.
    EXPECT_EQ(sounds, 5);
    EXPECT_FALSE(a.Down()); // not a push button: never latches
    SetClickSoundHook(previous);
}

TEST(HotLabel, ClickOpensAddressOrRaisesEventThenRunsAction) {
    QStringList opened;
    // The hook catches addresses that would otherwise be opened. It is static, so it holds for all
    // labels and must be restored at the end, before the list it refers to goes away.
    const auto previous = THotLabel::SetOpenUrlHook([&](const QString& u) { opened << u; });
    THotLabel label(QStringLiteral("link"));
    QAction action;
    int actions = 0, clicks = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++actions; });
    label.SetAction(&action);

    label.Click(); // no address, no handler: only the action
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(opened.isEmpty());

    label.OnClick = [&](THotLabel*) { ++clicks; };
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(actions, 2);

    label.SetURL(QStringLiteral("https://example.org/"));
    label.Click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/")});
    // An address takes precedence over OnClick: the handler is still set but the count stays at 1.
    // The action runs in either case, so its count goes up to 3.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(actions, 3);
    THotLabel::SetOpenUrlHook(previous);
}

TEST(HotLabel, UnderlinedOnlyWhileHoveredAndEnabled) {
    THotLabel label(QStringLiteral("link"));
    label.SetHotColor(Qt::red);
    // The hot colour is the label's text colour even without hovering; only the underline depends
    // on the mouse.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    enter(&label);
    EXPECT_TRUE(label.font().underline());
    leave(&label);
    EXPECT_FALSE(label.font().underline());
    label.setEnabled(false);
    enter(&label);
    EXPECT_FALSE(label.font().underline());
    leave(&label);
}

TEST(PaletteColours, TextIsPushedToReadableOnlyWhenItIsNot) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21, the largest possible value, and equal colours give 1.
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::red), 1.0);
    const struct {
        QColor text, background;
        // True when the text already reads and must come back unchanged. Blue on the dark grey has
        // a contrast of only about 1.4 and has to be moved.
        bool kept;
    } cases[] = {
        {Qt::black, Qt::white, true},
        {QColor(0, 0, 255), QColor(53, 53, 53), false},        // too dark: lightened
        {QColor(200, 200, 200), QColor(220, 220, 220), false}, // too light: darkened
        {QColor(128, 128, 128), QColor(128, 128, 128), false},
    };
    for (const auto& c : cases) {
        const QColor shown = ReadableOn(c.text, c.background);
        EXPECT_GE(ContrastRatio(shown, c.background), kMinTextContrast)
            << c.text.name().toStdString();
        // Checks both directions: a readable colour must not be touched, and an unreadable one
        // must really change.
        EXPECT_EQ(shown == c.text, c.kept) << c.text.name().toStdString();
    }
}

// Under a light palette the controls paint the colours they were given, exactly; under a dark
// one their texts read on their backgrounds, and they follow a palette changed while shown.
TEST(PaletteColours, ControlsCarryTheirColoursToADarkPalette) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QWidget parent;
        THotLabel label(QStringLiteral("Click"), &parent);
        label.SetHotColor(QColor(0, 0, 255));
        TExGroupBox box(&parent);
        box.SetColorGradientTop(QColor(236, 244, 246));
        box.SetColorGradientBtm(QColor(121, 162, 224));
        box.SetColorBorder(QColor(88, 116, 164));
        box.SetHeaderFontColor(Qt::black);
        TSkinButton button(&parent); // no picture: the style's panel
        button.setText(QStringLiteral("OK"));
        // The palette is set on the parent after the controls have their colours, so they must
        // react to the inherited change and not just read the palette when a colour is set.
        if (dark) parent.setPalette(test::darkPalette());

        const TExGroupBox::TShownColours shown = box.ShownColours();
        const QColor hot = label.palette().color(QPalette::WindowText);
        if (!dark) {
            EXPECT_EQ(shown.GradientTop, box.ColorGradientTop());
            EXPECT_EQ(shown.GradientBtm, box.ColorGradientBtm());
            EXPECT_EQ(shown.Border, box.ColorBorder());
            EXPECT_EQ(shown.HeaderFont, QColor(Qt::black));
            EXPECT_EQ(shown.Body, QColor(Qt::white));
            EXPECT_EQ(hot, QColor(0, 0, 255));
            EXPECT_EQ(button.ShownCaptionColor(), QColor(Qt::black));
            continue;
        }
        // The caption lies on the gradient, so its one colour has to read at both ends of the
        // band.
        EXPECT_GE(ContrastRatio(shown.HeaderFont, shown.GradientTop), kMinTextContrast);
        EXPECT_GE(ContrastRatio(shown.HeaderFont, shown.GradientBtm), kMinTextContrast);
        EXPECT_EQ(shown.Body, test::darkPalette().color(QPalette::Base));
        EXPECT_GE(ContrastRatio(hot, label.palette().color(QPalette::Window)), kMinTextContrast);
        EXPECT_GE(
            ContrastRatio(button.ShownCaptionColor(), button.palette().color(QPalette::Button)),
            kMinTextContrast);
        // Back to light: the given colours again.
        parent.setPalette(QPalette(QColor(204, 204, 204)));
        // The adjusted colours must not overwrite the given ones, or the return to a light palette
        // would show the lightened blue.
        EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(box.ShownColours().GradientTop, box.ColorGradientTop());
    }
}

// The program's own dark palette is dark, and each text role reads on the role it is drawn on.
TEST(PaletteColours, OwnDarkPaletteIsDarkAndItsTextsRead) {
    const QPalette p = DarkPalette();
    EXPECT_TRUE(IsDarkPalette(p));
    const struct {
        QPalette::ColorRole text, background;
    } pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::Link, QPalette::Base},
        {QPalette::LinkVisited, QPalette::Base},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    for (const auto& c : pairs)
        EXPECT_GE(ContrastRatio(p.color(c.text), p.color(c.background)), kMinTextContrast)
            << c.text << " on " << c.background;
    // Disabled texts stay apart from enabled ones but still show.
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Text));
    // Disabled text is held to a fixed ratio of 2 and not to the bound used for the enabled roles
    // above.
    EXPECT_GE(
        ContrastRatio(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Window)),
        2.0);
}

TEST(Resources, BuiltInBitmapsAndSoundAreThere) {
    const struct {
        TResource id;
        QSize size;
    } images[] = {
        {TResource::AlbumPersonal, {16, 16}},    {TResource::AlbumHoliday, {16, 16}},
        {TResource::AlbumPrivate, {16, 16}},     {TResource::ThumbnailFailed, {32, 32}},
        {TResource::ThumbnailLoading, {32, 32}}, {TResource::ProgressPicture, {32, 32}},
        {TResource::ArrowLeft, {64, 16}},        {TResource::ArrowRight, {64, 16}},
    };
    for (const auto& c : images)
        EXPECT_EQ(LoadImageResource(c.id).size(), c.size) << int(c.id);
    EXPECT_TRUE(LoadImageResource(TResource(2006)).isNull()); // no resource has that number
    // RIFF is the tag that starts a WAV file. Empty data fails this check too, so a sound that was
    // not built in is noticed.
    EXPECT_TRUE(LoadResourceData(TResource::ClickSound).startsWith("RIFF"));
}

// The icons and arrow strips have versions drawn at twice the size: a screen of device pixel
// ratio 2 gets those pixels (not the 1x picture scaled up), and paints them at the 1x size.
TEST(Resources, IconsAndStripsAreSharpAtTwiceTheSize) {
    const struct {
        TResource id;
        bool twice;
    } cases[] = {
        {TResource::ToolDelete, true},         {TResource::ToolRename, true},
        {TResource::ToolViewEdit, true},       {TResource::ToolNewAlbum, true},
        {TResource::ToolDeleteAlbum, true},    {TResource::ToolWebPage, true},
        {TResource::ToolEmail, true},          {TResource::AlbumPersonal, true},
        {TResource::AlbumFamily, true},        {TResource::AlbumHoliday, true},
        {TResource::AlbumWork, true},          {TResource::AlbumPrivate, true},
        {TResource::ProgressPicture, true},    {TResource::ArrowLeft, true},
        {TResource::ArrowRight, true},         {TResource::ThumbnailLoading, true},
        {TResource::ThumbnailFailed, true},    {TResource::About, true},
        {TResource::QuickStart, true},         {TResource::QuickStartAlbums, true},
        {TResource::QuickStartNewAlbum, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.id));
        const QImage one = LoadImageResource(c.id);
        const QImage two = LoadImageResource(c.id, 2.0);
        EXPECT_EQ(LoadImageResource(c.id, 1.0), one);
        if (!c.twice) {
            EXPECT_EQ(two, one);
            continue;
        }
        // An assertion that ends the test, because the pixel comparisons below mean nothing when
        // the sizes differ. A 16 x 16 icon must come back as 32 x 32.
        ASSERT_EQ(two.size(), one.size() * 2);
        EXPECT_EQ(two.devicePixelRatio(), 2.0);
        // Images of different formats do not compare equal, so without the conversion this check
        // would pass even for a picture that was merely scaled up.
        EXPECT_NE(two, one.scaled(one.size() * 2).convertToFormat(two.format()))
            << "drawn anew, not scaled up";
        const QIcon icon = LoadIconResource(c.id);
        // The size is in logical pixels: 16 x 16 at ratio 2 asks for 32 x 32 real ones, which must
        // be exactly the pixels of the larger picture.
        const QImage painted = icon.pixmap(one.size(), 2.0).toImage();
        EXPECT_EQ(painted.size(), two.size());
        EXPECT_EQ(painted.convertToFormat(two.format()), two);
        EXPECT_EQ(icon.pixmap(one.size(), 1.0).toImage().convertToFormat(one.format()), one);
    }
    // A button on the twice-size strip keeps its 1x size in logical pixels.
    for (qreal ratio : {1.0, 2.0}) {
        TSkinButton button;
        // At ratio 2 the strip has 128 x 32 pixels but counts as 64 x 16, and a quarter of that is
        // 16 wide. A button measuring raw pixels would come out as 32 x 32.
        button.SetPicture(QPixmap::fromImage(LoadImageResource(TResource::ArrowLeft, ratio)));
        EXPECT_EQ(button.size(), QSize(16, 16)) << ratio;
        EXPECT_EQ(button.sizeHint(), QSize(16, 16)) << ratio;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button drawn from a picture strip with one frame per state:
//   4 frames: disabled, normal, mouse over, pressed;
//   7 frames (OwnerDrawFocus): the same plus focused normal, focused mouse over, focused pressed.
// Without a picture it draws a standard push-button panel. The button has no background of its
// own: the parent shows through outside the picture. With PushButton a click latches it down and
// releases the other buttons of the same parent with the same GroupIndex. Children placed on the
// button are laid out by the caller; the pressed look moves only the caption. A focused button
// shows the dotted focus rectangle (inset by the focus insets), except a 7-frame one, whose
// focused frames show the focus. Space or Enter clicks a focused button. Sizes are logical: a
// strip with a device pixel ratio of 2 paints its frames pixel for pixel on such a screen.
// Thread: UI thread only.
#include <QAbstractButton>
#include <QPixmap>
#include <functional>

namespace quillo {

class TSkinButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSkinButton(QWidget* parent = nullptr);

    QPixmap Picture() const { return FPicture; }
    void SetPicture(const QPixmap& value);
    bool OwnerDrawFocus() const { return FOwnerDrawFocus; }
    void SetOwnerDrawFocus(bool value);
    bool PushButton() const { return FPushButton; }
    void SetPushButton(bool value) { FPushButton = value; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }
    bool PlaySound() const { return FPlaySound; }
    void SetPlaySound(bool value) { FPlaySound = value; }
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int VertMargin() const { return FVertMargin; }
    void SetVertMargin(int value);
    void SetFocusInsets(int left, int top, int right, int bottom);

    enum TColorState {
        csNormal,
        csHilite,
        csDown,
        csDisabled,
        csNormalFocused,
        csHiliteFocused,
        csDownFocused
    };
    QColor StateColor(TColorState state) const { return FColors[state]; }
    void SetStateColor(TColorState state, const QColor& value);

    bool Down() const { return FDown; }
    bool Hot() const { return FHot; }
    // Latches (true) or releases the button; only with PushButton. Latching releases the other
    // buttons of the group. Raises OnPush on a change.
    void SetDown(bool value);

    // Plays the click sound (PlaySound) and raises OnClick. Clicking by mouse or Space calls it.
    void Click();

    // Number of frames in the strip and the frame drawn in the current state.
    int FrameCount() const { return FOwnerDrawFocus ? 7 : 4; }
    int FrameIndex() const;

    std::function<void(TSkinButton*)> OnClick;
    std::function<void(TSkinButton*)> OnMouseEnter;
    std::function<void(TSkinButton*)> OnMouseLeave;
    std::function<void(TSkinButton*)> OnPush;

    // The caption colour painted now: the state's colour, carried over to a dark palette
    // (palette_colours.h) when the button draws the style's panel instead of a picture.
    QColor ShownCaptionColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool shownFocused() const;
    void fitToFrame();
    QSize frameSize() const;
    QColor captionColor() const;

    QPixmap FPicture;
    bool FOwnerDrawFocus = false;
    bool FPushButton = true;
    int FGroupIndex = 0;
    bool FPlaySound = true;
    Qt::Alignment FAlignment = Qt::AlignHCenter;
    int FMargin = 4;
    int FVertMargin = 0;
    int FFocusLeft = 2, FFocusTop = 2, FFocusRight = 2, FFocusBottom = 2;
    QColor FColors[7];
    bool FHot = false;
    bool FDown = false;
};

} // namespace quillo

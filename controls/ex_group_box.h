// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A container with a white body, a 1-pixel border and a header band filled with a vertical
// gradient; the caption is drawn in the band. Children are laid out inside contentsRect(), which
// leaves the border and the band free. Under a dark palette the box paints the dark counterparts
// of its colours (palette_colours.h) on the palette's base, the caption kept readable on the
// band; the properties keep the colours as set. Thread: UI thread only.
#include "controls/ex_styles.h"

#include <QFont>
#include <QWidget>

namespace quillo {

class TExGroupBox : public QWidget {
    Q_OBJECT
public:
    explicit TExGroupBox(QWidget* parent = nullptr);

    QColor ColorGradientTop() const { return FColorGradientTop; }
    QColor ColorGradientBtm() const { return FColorGradientBtm; }
    QColor ColorBorder() const { return FColorBorder; }
    QColor Color() const { return FColor; }
    QColor HeaderFontColor() const { return FHeaderFontColor; }
    QString Caption() const { return FCaption; }
    QFont HeaderFont() const { return FHeaderFont; }
    TExStyle Style() const { return FStyle; }
    int Border() const { return FBorder; }

    // A colour that differs from the current style's entry turns the style into es_Custom.
    void SetColorGradientTop(const QColor& value);
    void SetColorGradientBtm(const QColor& value);
    void SetColorBorder(const QColor& value);
    void SetColor(const QColor& value);
    void SetHeaderFontColor(const QColor& value);
    void SetCaption(const QString& value);
    void SetHeaderFont(const QFont& value);
    // A style other than es_Custom copies its colour row into the box.
    void SetStyle(TExStyle value);
    void SetBorder(int value);

    // Colour of band line k (0 .. border - 1): per channel top + k * (bottom - top) / (border - 1),
    // truncating toward zero, so the first line is exactly top and the last exactly bottom.
    static QColor GradientLine(const QColor& top, const QColor& bottom, int k, int border);

    // The colours painted under the current palette.
    struct TShownColours {
        QColor Border, Body, GradientTop, GradientBtm, HeaderFont;
    };
    TShownColours ShownColours() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setStyleColor(QColor& field, const QColor& value, QColor TExStyleColors::*entry);
    void updateMargins();

    QColor FColorGradientTop;
    QColor FColorGradientBtm;
    QColor FColorBorder;
    QColor FColor;
    QColor FHeaderFontColor;
    QString FCaption;
    QFont FHeaderFont;
    TExStyle FStyle = TExStyle::es_Custom;
    int FBorder = 18;
};

} // namespace quillo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text label that acts as a link: hand cursor, always drawn in HotColor, underlined while the
// mouse is over it (when enabled). A click opens URL when set, otherwise raises OnClick; an
// attached action runs in both cases. Under a dark palette the text is HotColor made readable on
// the label's window colour (palette_colours.h). Thread: UI thread only.
#include <QLabel>
#include <QPointer>
#include <functional>

class QAction;

namespace quillo {

class THotLabel : public QLabel {
    Q_OBJECT
public:
    explicit THotLabel(QWidget* parent = nullptr);
    explicit THotLabel(const QString& text, QWidget* parent = nullptr);

    QString URL() const { return FURL; }
    void SetURL(const QString& value) { FURL = value; }
    QColor HotColor() const { return FHotColor; }
    void SetHotColor(const QColor& value);
    QAction* Action() const { return FAction; }
    void SetAction(QAction* action) { FAction = action; }

    std::function<void(THotLabel*)> OnClick;

    void Click();

    // How an address is opened; replaceable so that tests see the address instead of a browser.
    using OpenUrlHook = std::function<void(const QString&)>;
    static OpenUrlHook SetOpenUrlHook(OpenUrlHook hook);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void init();
    void showHotColor();

    QString FURL;
    QColor FHotColor;
    QFont FSavedStyle;
    bool FInside = false;
    QPointer<QAction> FAction;
};

} // namespace quillo

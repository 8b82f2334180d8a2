// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dark palette as dark desktop themes give it: light text on dark grey, a link colour too
// dark for it (Qt's default blue), so that the custom controls must carry their colours over.
// unreadableTexts finds the labels of a window whose text does not read on what it stands on.
#include "controls/ex_group_box.h"
#include "controls/palette_colours.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStringList>

namespace quillo::test {

inline QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    return p;
}

// The application palette is dark for the scope's life, then what it was.
struct DarkApplicationPalette {
    QPalette saved = QApplication::palette();
    DarkApplicationPalette() { QApplication::setPalette(darkPalette()); }
    ~DarkApplicationPalette() { QApplication::setPalette(saved); }
    DarkApplicationPalette(const DarkApplicationPalette&) = delete;
    DarkApplicationPalette& operator=(const DarkApplicationPalette&) = delete;
};

// What a widget's text stands on: the nearest widget from it upwards that fills its background
// (a gradient group box paints its body itself), else the window's colour.
inline QColor backgroundUnder(const QWidget* w) {
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        if (const auto* box = qobject_cast<const TExGroupBox*>(at); box && at != w)
            return box->ShownColours().Body;
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(at->backgroundRole());
    }
    return {};
}

// The labels of Window with a text (on every page, shown or not) that reads on its background
// below the minimum contrast, as "objectName \"text\"".
inline QStringList unreadableTexts(const QWidget* window) {
    QStringList found;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        label->ensurePolished(); // a style sheet's colour reaches the palette here
        const QColor ink = label->palette().color(label->foregroundRole());
        if (ContrastRatio(ink, backgroundUnder(label)) < kMinTextContrast)
            found << QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text().left(30));
    }
    return found;
}

} // namespace quillo::test

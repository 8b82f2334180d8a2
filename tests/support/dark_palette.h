// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dark palette as dark desktop themes give it: light text on dark grey, a link colour too
// dark for it (Qt's default blue), so that the custom controls must carry their colours over.
#include <QPalette>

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

} // namespace quillo::test

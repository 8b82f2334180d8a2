// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window tests reach a window's controls as the window descriptions name them: by object name.
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace quillo::test {

// The child of Window (a pointer or a smart pointer) of type T named Name; a failed check when
// there is none.
template <class T, class Window> T* control(const Window& window, const char* name) {
    // By name first, then the type: some of our list classes carry no meta-object of their own.
    T* found = dynamic_cast<T*>(window->template findChild<QObject*>(QString::fromLatin1(name)));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

} // namespace quillo::test

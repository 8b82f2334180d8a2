// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One handler for every message that Qt and the libraries send through Qt's logging, in both
// programs: the toolkit's own categories ("qt.gui.imageio", "qt.gui.icc", ...) and its
// uncategorised warnings ("QBuffer::seek: Invalid pos", "QFSFileEngine::open: ...", what
// libpng and the image plugins say) go to the category "quillo.libraries", which is off unless
// QT_LOGGING_RULES turns it on ("quillo.libraries=true" or "quillo.*=true"). The program's own
// categories (quillo.*) pass through as they are. The user sees the program's own one line.
//
// Thread: Install once at the start of main, before any other thread runs; the handler itself
// runs on whichever thread logs and keeps no state.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLibraries)

namespace quillo {

void InstallMessageHandler();

} // namespace quillo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SANE's "test" backend for the scanner tests: a private configuration folder
// (SANE_CONFIG_DIR) holding only that backend, and the reference picture scanimage gets from
// the same device and options.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace quillo::test {

// Points SANE_CONFIG_DIR at the binary's own folder (once, before SANE first starts) and writes
// dll.conf and test.conf there: Devices test devices with the colour pattern, plus Extra lines
// of test.conf. SANE reads both files at each start, so a test may rewrite them.
void configureSaneTest(int Devices = 2, const QStringList& Extra = {});

// The picture scanimage reads from Device with the given options (--format=pnm), as RGB888;
// null when scanimage failed.
QImage scanimagePicture(const QString& Device, const QStringList& Options);

} // namespace quillo::test

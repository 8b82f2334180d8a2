// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small fixtures of the sharing tests: pictures made on the spot and folder trees to compare.
#include "tests/support/test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QMap>

namespace quillo::test {

// A plain picture of the given colour in a new folder; returns its path.
inline QString makePicture(const QString& name, Qt::GlobalColor color) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    const QString path = makeTempDir(QStringLiteral("pictures")) + QLatin1Char('/') + name;
    image.save(path);
    return path;
}

// Every file below a folder (hidden ones too), by relative path, with its bytes.
inline QMap<QString, QByteArray> filesBelow(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

} // namespace quillo::test

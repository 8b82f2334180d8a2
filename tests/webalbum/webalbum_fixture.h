// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small fixtures for the web album tests: template files and pictures made in a temp folder.
#include "webalbum/images_list.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

namespace quillo::test {

// "<?xml ...?>" followed by Body; written as Dir/File. Returns the file path.
QString writeTemplateFile(const QString& Dir, const QString& File, const QString& Body);

// A template element with a description and the two page definitions given.
QString templateBody(const QString& IndexDefinition, const QString& PictureDefinition,
                     const QString& Attributes = QStringLiteral("Name=\"Test\""));

// A template folder whose index rows hold three pictures ("MaxRows" 4 unless given) and whose
// pages print every macro the tests look at. Returns the template file path.
QString writeGridTemplate(const QString& Dir, int MaxRows = 4);

// A picture file (format by extension) of that size: a small landscape whose colours follow Seed.
QString makePicture(const QString& Path, QSize Size, int Seed = 0);

// Count pictures Dir/pNN.jpg of Size, listed like the album command lists them.
TImagesList makePictures(const QString& Dir, int Count, QSize Size = QSize(64, 48));

// Number of non-overlapping occurrences.
int countOf(const QByteArray& Text, const QByteArray& Needle);

} // namespace quillo::test

// Readable QString values in test failures.
inline void PrintTo(const QString& Text, std::ostream* Stream) {
    *Stream << '"' << Text.toStdString() << '"';
}

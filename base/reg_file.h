// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A per-user registry kept as a text file in the registry editor's export format:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Tansywheel\Quillo\1.1\Settings]
//   "ThumbSize"=dword:00000002
//   "SMTPServer"="mail.example.org"
//   "Raw"=hex:01,02,03
//   "Path"=hex(2):25,00,48,00,...   (expandable string, UTF-16LE with its terminator)
//
// Reading accepts UTF-8 (with or without BOM) and UTF-16LE with BOM, "\" continuation lines,
// comments (';'), default values ('@') and deleted values ("name"=-). Sections are kept as their
// original lines until a value in them changes, so rewriting one key leaves every other key of
// the file exactly as it was. Key paths and value names compare without regard to ASCII case, as
// the registry does. Strings holding a line break are written as hex(1) so the file stays
// line-based.
// Thread: any, one thread per object. No I/O except load() and save().
#include "base/reg_value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillo {

class RegFile {
public:
    // Parses the file's bytes. On failure returns false, sets *error (line and reason) and
    // leaves the object empty.
    bool parse(const QByteArray& bytes, QString* error = nullptr);
    QByteArray serialize() const;

    // Reads the file. A missing file gives an empty registry and true; an unreadable or
    // unparsable one gives false (and FParseFailed tells which).
    bool load(const QString& fileName, QString* error = nullptr);
    bool parseFailed() const { return FParseFailed; }
    // Writes the whole file atomically (temporary file + rename), creating its folder.
    // A new file is readable by its owner only.
    bool save(const QString& fileName, QString* error = nullptr) const;

    // Key paths are full, as in the section headers: "HKEY_CURRENT_USER\Software\...".
    bool hasKey(const QString& keyPath) const;
    QStringList keys() const;
    // The key's live values (deleted-value markers excluded); empty when the key is missing.
    std::vector<RegValue> values(const QString& keyPath) const;
    const RegValue* value(const QString& keyPath, const QString& name) const;

    // Replaces a value of the same name (any kind) in place or appends it; creates the key.
    void setValue(const QString& keyPath, const RegValue& value);
    bool removeValue(const QString& keyPath, const QString& name);

private:
    struct Section {
        QString header;    // text between the brackets
        QStringList lines; // original lines after the header, up to the next section
        std::vector<RegValue> values;
        bool modified = false;
    };

    Section* findSection(const QString& keyPath);
    const Section* findSection(const QString& keyPath) const;
    void clear();

    QStringList FPreamble; // lines between the signature line and the first section
    std::vector<Section> FSections;
    bool FParseFailed = false;
};

} // namespace quillo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/reg_file.h"
#include "tests/support/test_env.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
// Checks RegFile, which turns registry export text into keys and typed values and back. The first
// test builds values of several kinds, inspects the serialised lines, then parses the text with a
// second object and expects equal values and identical text again. The second test parses a UTF-16
// export and then gives damaged texts to the same object, which must drop what it held. Value
// names are matched without regard to case throughout.
const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\T\\Q");
}

TEST(RegFile, EveryKindSurvivesAWriteAndARead) {
    // At three characters a byte, 200 bytes need about 600 characters, which forces the value onto
    // several lines.
    const QByteArray longBytes(200, '\x5a');
    RegFile out;
    out.setValue(kKey,
                 RegValue::fromString(QStringLiteral("Str"), QStringLiteral("C:\\a \"b\" é")));
    // A quoted string has to fit on one line, so text with a line break is written as hex(1) bytes
    // instead.
    out.setValue(kKey, RegValue::fromString(QStringLiteral("Lines"), QStringLiteral("one\ntwo")));
    out.setValue(kKey, RegValue::fromDWord(QStringLiteral("Num"), 0xfedcba98u));
    out.setValue(kKey, RegValue{QStringLiteral("Bin"), regBinary, longBytes});
    out.setValue(kKey, RegValue::fromString(QStringLiteral("Exp"), QStringLiteral("%HOME%/x"),
                                            regExpandString));
    out.setValue(kKey, RegValue::fromStrings(QStringLiteral("Multi"),
                                             {QStringLiteral("a"), QStringLiteral("bc")}));
    // The empty name stands for the key's default value, written as @ in the text.
    out.setValue(kKey, RegValue::fromString(QString(), QStringLiteral("default")));
    // Replaces the value and its spelling: the text shows num with 0000001b, which is 27. That is
    // why eight calls leave seven values.
    out.setValue(kKey, RegValue::fromDWord(QStringLiteral("num"), 27)); // same name, any case
    const QByteArray text = out.serialize();

    EXPECT_TRUE(
        text.startsWith("Windows Registry Editor Version 5.00\n\n[" + kKey.toUtf8() + "]\n"));
    EXPECT_TRUE(text.contains("\"Str\"=\"C:\\\\a \\\"b\\\" \xc3\xa9\"\n"));
    EXPECT_TRUE(text.contains("\"num\"=dword:0000001b\n"));
    EXPECT_TRUE(text.contains("@=\"default\"\n"));
    EXPECT_TRUE(text.contains("\"Exp\"=hex(2):25,00,48,00"));
    EXPECT_TRUE(text.contains("\"Lines\"=hex(1):"));
    for (const QByteArray& line : text.split('\n')) {
        EXPECT_LE(line.size(), 80) << line.constData();
        // A continuation line is indented by exactly two spaces or more, never by a single one.
        EXPECT_FALSE(line.startsWith(" ") && !line.startsWith("  ")) << line.constData();
    }

    RegFile in;
    QString error;
    ASSERT_TRUE(in.parse(text, &error)) << error.toStdString();
    ASSERT_EQ(in.values(kKey).size(), 7u);
    EXPECT_EQ(in.value(kKey, QStringLiteral("STR"))->toString(), QStringLiteral("C:\\a \"b\" é"));
    EXPECT_EQ(in.value(kKey, QStringLiteral("Lines"))->toString(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(in.value(kKey, QStringLiteral("Num"))->toDWord(), 27u);
    EXPECT_EQ(in.value(kKey, QStringLiteral("Bin"))->data, longBytes);
    EXPECT_EQ(in.value(kKey, QStringLiteral("Exp"))->type, int(regExpandString));
    EXPECT_EQ(in.value(kKey, QStringLiteral("Exp"))->toString(), QStringLiteral("%HOME%/x"));
    EXPECT_EQ(in.value(kKey, QStringLiteral("Multi"))->toStrings(),
              QStringList({QStringLiteral("a"), QStringLiteral("bc")}));
    EXPECT_EQ(in.value(kKey, QString())->toString(), QStringLiteral("default"));
    // Writing the parsed values again gives the same bytes, so order, spelling and kinds are all
    // kept.
    EXPECT_EQ(in.serialize(), text);
}

TEST(RegFile, ReadsEditorExportsAndRejectsDamage) {
    // What the registry editor writes: UTF-16LE with BOM, CRLF, wrapped hex, deleted values.
    const QString exported = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\T\\Q]\r\n"
        "\"Gone\"=-\r\n"
        "\"Path\"=hex(2):25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,49,00,4c,\\\r\n"
        "  00,45,00,25,00,00,00\r\n"
        "\"N\"=dword:00000001\r\n\r\n"
        "[-HKEY_CURRENT_USER\\Software\\Old]\r\n");
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    RegFile reg;
    QString error;
    // The encoder writes no byte order mark by default, so it is put in front here; the parser
    // needs it to recognise the encoding.
    ASSERT_TRUE(reg.parse("\xff\xfe" + QByteArray(encoder(exported)), &error))
        << error.toStdString();
    EXPECT_EQ(reg.value(kKey, QStringLiteral("Gone")), nullptr);
    // The wrapped line breaks inside a character: 4c ends the first line and its 00 begins the
    // next. The bytes must be joined before they are decoded. The closing zero pair is not part of
    // the text.
    EXPECT_EQ(reg.value(kKey, QStringLiteral("Path"))->toString(), QStringLiteral("%USERPROFILE%"));
    EXPECT_EQ(reg.value(kKey, QStringLiteral("N"))->toDWord(), 1u);
    // The section marked for deletion counts as a key of its own beside the ordinary one.
    EXPECT_EQ(reg.keys().size(), 2);

    // In order: empty text, no header, a value before any key, an open quote, nine digits in a
    // dword, a character that is not hex, an unknown kind and an unclosed bracket.
    const char* damaged[] = {
        "",
        "not a registry\n",
        "Windows Registry Editor Version 5.00\n\"Orphan\"=\"x\"\n",
        "Windows Registry Editor Version 5.00\n[K]\n\"A\"=\"unterminated\n",
        "Windows Registry Editor Version 5.00\n[K]\n\"A\"=dword:123456789\n",
        "Windows Registry Editor Version 5.00\n[K]\n\"A\"=hex:1g\n",
        "Windows Registry Editor Version 5.00\n[K]\n\"A\"=qword:1\n",
        "Windows Registry Editor Version 5.00\n[K\n",
    };
    // The object still holds the two keys of the good parse at first, so an empty key list shows
    // that a failed parse clears the old content.
    for (const char* bytes : damaged) {
        EXPECT_FALSE(reg.parse(bytes, &error)) << bytes;
        EXPECT_TRUE(reg.parseFailed());
        EXPECT_TRUE(reg.keys().isEmpty());
    }
}

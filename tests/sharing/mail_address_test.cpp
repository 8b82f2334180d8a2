// SPDX-License-Identifier: GPL-3.0-or-later
// Address lists as users type them (RFC 5322), and the header values we write from them
// (RFC 2047 words, RFC 2231 file names): tables over the tricky cases. That real readers take
// the headers back is checked against Python's email package in mail_test.cpp.
#include "base/exception.h"
#include "sharing/mail_address.h"
#include "sharing/mail_headers.h"

#include <gtest/gtest.h>

using namespace quillo;

namespace {

// Turns a refusal into a value: the message of the Exception when parseAddressList throws, a null
// string when it accepts the text. An input that is accepted by mistake therefore shows up as an
// empty string against the expected message instead of ending the table early. Exceptions of
// another type are not caught here and fail the whole test.
QString thrown(const QString& text) {
    try {
        parseAddressList(text);
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(MailAddress, ListsAsTyped) {
    using List = QList<MailAddress>;
    const struct {
        const char* text;
        List addresses;
    } cases[] = {
        {"ann@example.org", {{"", "ann@example.org"}}},
        {"\"Doe, John\" <john@example.org>, ann@example.org",
         {{"Doe, John", "john@example.org"}, {"", "ann@example.org"}}},
        {"Jörg Müller <me@example.org>", {{"Jörg Müller", "me@example.org"}}},
        {"John Q. Public <jqp@example.org>", {{"John Q. Public", "jqp@example.org"}}},
        {"\"Say \\\"hi\\\"\" <q@example.org>", {{"Say \"hi\"", "q@example.org"}}},
        {"<bare@example.org>", {{"", "bare@example.org"}}},
        {"ann@example.org (Ann, at work), bob@example.org",
         {{"", "ann@example.org"}, {"", "bob@example.org"}}},
        {" a@example.org ,, \r\n b@example.org, ", {{"", "a@example.org"}, {"", "b@example.org"}}},
        {"\"odd local\"@example.org", {{"", "\"odd local\"@example.org"}}},
        {"\"plain\"@example.org", {{"", "plain@example.org"}}},
        {"user@bücher.example", {{"", "user@xn--bcher-kva.example"}}},
        {"root@[127.0.0.1]", {{"", "root@[127.0.0.1]"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // The comparison prints lists, so the trace adds which input produced them.
        SCOPED_TRACE(c.text);
        // Compares whole lists, so order and count matter too. Doubled and trailing commas add no
        // entry, and empty input is an empty list, not an error.
        EXPECT_EQ(parseAddressList(QString::fromUtf8(c.text)), c.addresses);
    }
}

TEST(MailAddress, RefusedWithAMessage) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Friends: a@example.org, b@example.org;",
         "\"Friends\" is a group of addresses. Please type the addresses of its members instead."},
        {"ann", "\"ann\" is not a valid e-mail address."},
        {"a@example.org b@example.org", "\"a@example.org b@example.org\" is not a valid e-mail "
                                        "address."},
        {"x@example.org, \"Doe, John <john@example.org>",
         "\"\"Doe, John <john@example.org>\" is not a valid e-mail address."},
        {"John <john@example.org", "\"John <john@example.org\" is not a valid e-mail address."},
        {"John <john@example.org> x", "\"John <john@example.org> x\" is not a valid e-mail "
                                      "address."},
        {"a@example.org; b@example.org", "\"a@example.org; b@example.org\" is not a valid e-mail "
                                         "address."},
        {"john smith@example.org", "\"john smith@example.org\" is not a valid e-mail address."},
        {"a@b@example.org", "\"a@b@example.org\" is not a valid e-mail address."},
        {"jörg@example.org", "The address \"jörg@example.org\" has letters outside plain ASCII "
                             "before the \"@\", which mail servers cannot take from this program."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thrown(QString::fromUtf8(c.text)), QString::fromUtf8(c.message)) << c.text;
    // parseMailbox takes a single mailbox: a valid list of two is refused, while one with a
    // display name yields its bare address.
    EXPECT_THROW(parseMailbox(QStringLiteral("a@example.org, b@example.org")), Exception);
    EXPECT_EQ(parseMailbox(QStringLiteral("Me <me@example.org>")).address,
              QStringLiteral("me@example.org"));
}

TEST(MailHeaders, ValuesStayAsciiWithTheAddressOutsideEncodedWords) {
    // A name with a comma or quotes is written as a quoted string, one outside ASCII as an encoded
    // word, and the address stays readable in both cases. The line break in the last name becomes
    // one space, so "Bcc:" remains part of the quoted name and cannot start a header of its own.
    const struct {
        MailAddress mailbox;
        const char* value;
    } mailboxes[] = {
        {{"", "a@example.org"}, "a@example.org"},
        {{"Ann Smith", "a@example.org"}, "Ann Smith <a@example.org>"},
        {{"Doe, John", "j@example.org"}, "\"Doe, John\" <j@example.org>"},
        {{"Say \"hi\"", "q@example.org"}, "\"Say \\\"hi\\\"\" <q@example.org>"},
        {{"Jörg Müller", "me@example.org"}, "=?UTF-8?B?SsO2cmcgTcO8bGxlcg==?= <me@example.org>"},
        {{"Evil\r\nBcc: x@example.org", "e@example.org"},
         "\"Evil Bcc: x@example.org\" <e@example.org>"},
    };
    for (const auto& c : mailboxes)
        EXPECT_EQ(encodeMailbox(c.mailbox, 6), QByteArray(c.value)) << c.value;

    // Here CR and LF each become a space, hence the two spaces in the result. The number is the
    // width of "Subject: ", which the first line has already used up; "To: " below takes 4 in the
    // same way.
    EXPECT_EQ(encodeUnstructured(QStringLiteral("a\r\nBcc: x"), 9), QByteArray("a  Bcc: x"));
    // Long values fold before 78 characters, and only at white space or between words.
    const QByteArray headers =
        "Subject: " + encodeUnstructured(QString(40, u'ä'), 9) +
        "\r\nTo: " + encodeAddressList(QList<MailAddress>(6, {"Ann", "ann@example.org"}), 4);
    // Both values are too long for one line: 40 letters of two bytes make 108 characters of
    // base64, and six mailboxes of 21 characters with their separators make 136. Splitting at LF
    // leaves the CR on the line, so 78 characters become 79.
    for (const QByteArray& line : headers.split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString(); // with its CR
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the comparison.
    for (char c : headers)
        EXPECT_LT(uchar(c), 0x80);
    // A plain ASCII name goes into a quoted file name. One with other letters uses the starred
    // form, where the bytes of its UTF-8 are percent-encoded and a space becomes %20.
    EXPECT_EQ(attachmentDisposition(QStringLiteral("Trip.alb")),
              QByteArray("attachment; filename=\"Trip.alb\""));
    EXPECT_EQ(attachmentDisposition(QStringLiteral("Ürlaub 2026.alb")),
              QByteArray("attachment; filename*=UTF-8''%C3%9Crlaub%202026.alb"));
    EXPECT_EQ(attachmentContentType("application/x-quillo-alb", QStringLiteral("Ü.alb")),
              QByteArray("application/x-quillo-alb; name*=UTF-8''%C3%9C.alb"));
    // A long name is cut into numbered pieces, never inside a %XX.
    const QByteArray pieces = attachmentDisposition(QString(50, u'é') + QStringLiteral(".alb"));
    // Fifty letters of two bytes each give 300 characters of %XX, so the name has to be split.
    // Only piece 0 carries the character set; piece 1 begins with "%", which shows that the cut
    // fell between two encoded bytes.
    EXPECT_TRUE(pieces.startsWith("attachment;\r\n filename*0*=UTF-8''%C3%A9"))
        << pieces.toStdString();
    EXPECT_TRUE(pieces.contains(";\r\n filename*1*=%")) << pieces.toStdString();
}

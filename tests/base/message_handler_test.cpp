// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one message handler: Qt's and the libraries' messages go to quillo.libraries,
// off unless the logging rules turn it on; the program's own categories pass as they are.
#include "base/message_handler.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Seen {
    QString category;
    QString text;
};
std::vector<Seen> seen;

void collect(QtMsgType, const QMessageLogContext& Context, const QString& Message) {
    seen.push_back({QString::fromLatin1(Context.category ? Context.category : ""), Message});
}

Q_LOGGING_CATEGORY(lcToolkitLike, "qt.gui.icc")
Q_LOGGING_CATEGORY(lcOwn, "quillo.test", QtInfoMsg)

} // namespace

TEST(MessageHandler, LibraryMessagesAreLoggedOnlyWhenAskedFor) {
    qInstallMessageHandler(collect); // stands for the default handler, which prints
    quillo::InstallMessageHandler();
    QLoggingCategory::setFilterRules(QString());

    qWarning("QBuffer::seek: Invalid pos: %d", -1);
    qCWarning(lcToolkitLike) << "fromIccProfile: failed minimal tag size sanity";
    qCInfo(lcOwn) << "our own line";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].category, "quillo.test");

    seen.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("quillo.libraries=true"));
    qWarning("QBuffer::seek: Invalid pos: %d", -1);
    qCWarning(lcToolkitLike) << "fromIccProfile: failed minimal tag size sanity";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].category, "quillo.libraries");
    EXPECT_EQ(seen[0].text, "QBuffer::seek: Invalid pos: -1");
    EXPECT_EQ(seen[1].category, "quillo.libraries");
    EXPECT_TRUE(seen[1].text.startsWith("qt.gui.icc: ")) << seen[1].text.toStdString();
    QLoggingCategory::setFilterRules(QString());
}

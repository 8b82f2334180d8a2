// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browse_for_folder.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
// Acts on the chooser once it is open: accepts it on `choose`, or cancels when empty.
void whenOpen(const QString& choose, QString* openedOn) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenOpen(choose, openedOn);
            return;
        }
        *openedOn = dialog->directory().absolutePath();
        if (choose.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(choose);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}
} // namespace

TEST(BrowseForFolder, OpensOnThePathAndReturnsTheChoice) {
    const QString root = test::makeTempDir(QStringLiteral("browse"));
    QDir().mkpath(root + QStringLiteral("/start"));
    QDir().mkpath(root + QStringLiteral("/picked"));

    QString path = root + QStringLiteral("/start");
    QString openedOn;
    whenOpen(root + QStringLiteral("/picked"), &openedOn);
    EXPECT_TRUE(BrowseForFolder(QStringLiteral("Output folder"), root, path));
    EXPECT_EQ(openedOn, root + QStringLiteral("/start"));
    EXPECT_EQ(path, root + QStringLiteral("/picked"));

    // A path that is no folder opens on the root; cancel leaves the path alone.
    path = root + QStringLiteral("/missing");
    whenOpen(QString(), &openedOn);
    EXPECT_FALSE(BrowseForFolder(QStringLiteral("Output folder"), root, path));
    EXPECT_EQ(openedOn, root);
    EXPECT_EQ(path, root + QStringLiteral("/missing"));
}

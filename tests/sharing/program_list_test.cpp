// SPDX-License-Identifier: GPL-3.0-or-later
// The program chooser: programs from desktop entries, the path taken out of a command line, one
// entry per program, "Browse..." additions.
#include "sharing/desktop_apps.h"
#include "sharing/frm_program_list.h"
#include "sharing/program_file_filter.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Builds temporary folders of tiny executable scripts and desktop entries, then checks what the
// program chooser makes of them. Command lines are first reduced to a program path, and that path
// is what identifies a program when entries from several folders are merged into one list. The
// chooser window is filled from such a list, extended by hand and asked for the selected path. The
// last test covers the file filter used for browsing. This helper returns the path it was given,
// so that a new program can go straight into an Exec line.
QString makeProgram(const QString& path) {
    writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The header and the application type are supplied here, so a body holds only the remaining keys,
// each ended by a newline. The file name may include a subfolder.
void writeEntry(const QString& folder, const QString& file, const QString& body) {
    writeFile(folder + QLatin1Char('/') + file,
              ("[Desktop Entry]\nType=Application\n" + body).toUtf8());
}

} // namespace

TEST(ProgramList, ProgramPathOutOfACommandLine) {
    // Quotes protect spaces inside a path, and a field code is cut off even when it touches the
    // path, as in "/usr/bin/prog%f". A leading env is skipped together with its NAME=value words,
    // so the third word after it, /usr/bin/foo, is the result; BAR has no equals sign and
    // therefore counts as the program. Empty input gives an empty path.
    const struct {
        const char* command;
        const char* path;
    } cases[] = {
        {"/usr/bin/gimp-2.10 %U", "/usr/bin/gimp-2.10"},
        {"\"/opt/My Editor/edit\" %f", "/opt/My Editor/edit"},
        {"  \"/opt/x/y\"  ", "/opt/x/y"},
        {"gimp", "gimp"},
        {"display-im6.q16 -nostdin %F", "display-im6.q16"},
        {"/usr/bin/prog%f", "/usr/bin/prog"},
        {"env GDK_BACKEND=x11 LANG=C /usr/bin/foo --new-window %u", "/usr/bin/foo"},
        {"env BAR", "BAR"},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractProgramPath(QString::fromUtf8(c.command)), QString::fromUtf8(c.path))
            << c.command;
}

TEST(ProgramList, DesktopEntriesOnePerProgram) {
    const QString bin = makeTempDir(QStringLiteral("bin"));
    const QString editor = makeProgram(bin + QStringLiteral("/my-editor"));
    const QString viewer = makeProgram(bin + QStringLiteral("/viewer"));
    const QString user = makeTempDir(QStringLiteral("user"));
    const QString system = makeTempDir(QStringLiteral("system"));
    // The name for the language "xx" must not replace the plain Name, and the quotes around the
    // Exec path must not end up in the listed path.
    writeEntry(user, "editor.desktop",
               "Name=Editor\nName[xx]=Xx\nExec=\"" + editor +
                   "\" %U\nIcon=accessories-text-editor\n");
    writeEntry(user, "viewer.desktop", "Name=Viewer\nExec=" + viewer + " --new %F\n");
    // Has the same file name as the user's viewer entry, whose folder is passed first, and names a
    // different program.
    writeEntry(system, "viewer.desktop",
               "Name=System Viewer\nNoDisplay=true\nExec=" + editor + "\n");
    // Another file name and other arguments, but the same program as the user's Editor entry, so
    // it adds no second row.
    writeEntry(system, "again.desktop", "Name=Editor again\nExec=" + editor + " --other\n");
    writeEntry(system, "hidden.desktop", "Name=Hidden\nHidden=true\nExec=" + viewer + "\n");
    writeEntry(system, "nodisplay.desktop", "Name=Quiet\nNoDisplay=true\nExec=" + viewer + "\n");
    writeEntry(system, "missing.desktop", "Name=Gone\nExec=/nonexistent/program %f\n");
    writeEntry(system, "link.desktop", "Name=Web\nType=Link\nURL=http://example.org\n");
    // Lies one folder deeper and gives a bare command, which has to be looked up in the search
    // path.
    writeEntry(system, "sub/nested.desktop", "Name=Shell\nExec=sh -c true\n");

    const std::vector<TDesktopApp> apps = ReadDesktopApps({user, system});
    QStringList seen;
    for (const TDesktopApp& app : apps)
        seen << app.Name + QLatin1Char('=') + app.Path;
    // The order follows the folders as passed: the user's two programs first, then the one system
    // entry that survives. The shell's path is looked up here because it differs between machines.
    EXPECT_EQ(seen, (QStringList{"Editor=" + editor, "Viewer=" + viewer,
                                 "Shell=" + QStandardPaths::findExecutable("sh")}));
    EXPECT_EQ(apps[0].Icon, QStringLiteral("accessories-text-editor"));
}

TEST(ProgramList, ChooserSortsOnceAndBrowseAddsOnlyNewPaths) {
    const QString bin = makeTempDir(QStringLiteral("bin"));
    const QString apps = makeTempDir(QStringLiteral("apps"));
    const QString b = makeProgram(bin + QStringLiteral("/b"));
    const QString a = makeProgram(bin + QStringLiteral("/a"));
    // File order and name order are opposed here: reading "1.desktop" first would put zebra on
    // top, while sorting by name puts Apple there.
    writeEntry(apps, "1.desktop", "Name=zebra\nExec=" + b + "\n");
    writeEntry(apps, "2.desktop", "Name=Apple\nExec=" + a + "\n");

    TfrmProgramList chooser;
    chooser.FillProgramList({apps});
    ASSERT_EQ(chooser.lvPrograms->topLevelItemCount(), 2);
    EXPECT_EQ(chooser.lvPrograms->topLevelItem(0)->text(0), QStringLiteral("Apple"));
    EXPECT_EQ(chooser.lvPrograms->topLevelItem(1)->text(0), QStringLiteral("zebra"));
    EXPECT_EQ(chooser.lvPrograms->currentItem(), chooser.lvPrograms->topLevelItem(0));

    // The duplicate is recognised by its path: the name "b" is new, but the zebra row already has
    // this path.
    EXPECT_FALSE(chooser.AddProgram(QStringLiteral("b"), b)); // already listed
    const QString c = makeProgram(bin + QStringLiteral("/Aardvark"));
    EXPECT_TRUE(chooser.AddProgram(QStringLiteral("Aardvark"), c));
    ASSERT_EQ(chooser.lvPrograms->topLevelItemCount(), 3);
    // By name this would come before Apple; it stays last because added rows are appended without
    // sorting again.
    EXPECT_EQ(chooser.lvPrograms->topLevelItem(2)->text(0), QStringLiteral("Aardvark"));

    // OK follows the selection; it returns the selected entry's path.
    chooser.show();
    // Clears the selection but not the current item, so this shows that OK depends on the
    // selection.
    chooser.lvPrograms->clearSelection();
    EXPECT_FALSE(chooser.btnOK->isEnabled());
    // Clicking a disabled button does nothing, so no path is chosen.
    chooser.btnOK->click();
    EXPECT_TRUE(chooser.ChosenPath().isEmpty());
    // Row 1 is zebra, whose program is b.
    chooser.lvPrograms->setCurrentItem(chooser.lvPrograms->topLevelItem(1));
    EXPECT_TRUE(chooser.btnOK->isEnabled());
    chooser.btnOK->click();
    EXPECT_EQ(chooser.ChosenPath(), b);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    chooser.show(); // every showing starts without a choice
    EXPECT_TRUE(chooser.ChosenPath().isEmpty());
}

// One entry per program, from the desktop file that starts the program itself; programs that
// need a terminal are not offered.
TEST(ProgramList, EachProgramUnderItsOwnEntryAndNoTerminalPrograms) {
    const QString bin = makeTempDir(QStringLiteral("bin"));
    const QString editor = makeProgram(bin + QStringLiteral("/mousepad"));
    const QString shell = makeProgram(bin + QStringLiteral("/console-tool"));
    const QString apps = makeTempDir(QStringLiteral("apps"));
    // The settings entry sorts first ('-' before '.') and starts the same program.
    writeEntry(apps, "mousepad-settings.desktop",
               "Name=Text Editor Settings\nExec=" + editor + " --preferences\n");
    // Read second, yet it wins over the settings entry, because its command passes nothing but a
    // field code.
    writeEntry(apps, "mousepad.desktop", "Name=Mousepad\nExec=" + editor + " %U\n");
    writeEntry(apps, "tool.desktop", "Name=Console Tool\nTerminal=true\nExec=" + shell + "\n");
    const std::vector<TDesktopApp> found = ReadDesktopApps({apps});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Name, QStringLiteral("Mousepad"));
    EXPECT_EQ(found[0].Path, editor);

    // A launch is plain when only field codes follow the program. An option makes it not plain,
    // and so does an env prefix, even though a program path can still be taken out of such a
    // command.
    const struct {
        const char* exec;
        bool plain;
    } cases[] = {
        {"mousepad", true},
        {"mousepad %U", true},
        {"\"/opt/My App/x\" %f", true},
        {"mousepad --preferences", false},
        {"viewer --new %F", false},
        {"env A=1 viewer", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchesPlainly(QString::fromUtf8(c.exec)), c.plain) << c.exec;
}

// "Browse..." with the "Programs" filter shows folders and executable files, and "All Files"
// everything.
TEST(ProgramList, ProgramsFilterShowsExecutables) {
    const QString folder = makeTempDir(QStringLiteral("browse"));
    makeProgram(folder + QStringLiteral("/tool"));
    writeFile(folder + QStringLiteral("/notes.txt"), "text");
    QDir(folder).mkdir(QStringLiteral("sub"));
    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(folder);
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    // The model reads folders in the background, so the three entries may be there already or
    // arrive with the signal.
    ASSERT_TRUE(files.rowCount(root) == 3 || loaded.wait(5000));
    ASSERT_EQ(files.rowCount(root), 3);
    TProgramFileFilter filter;
    filter.setSourceModel(&files);
    // Maps the root anew on each call, so the same helper serves before and after the filter
    // changes.
    const auto shown = [&] {
        QStringList names;
        const QModelIndex parent = filter.mapFromSource(root);
        for (int i = 0; i < filter.rowCount(parent); ++i)
            names << filter.index(i, 0, parent).data().toString();
        // Sorted so that the comparison does not depend on the order of the model's rows.
        names.sort();
        return names;
    };
    // Showing programs only is the initial state, as nothing has been set yet; the folder stays
    // visible beside the executable and notes.txt is left out.
    EXPECT_EQ(shown(), (QStringList{"sub", "tool"}));
    filter.SetProgramsOnly(false);
    EXPECT_EQ(shown(), (QStringList{"notes.txt", "sub", "tool"}));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real desktop program (build/quillo) in a fresh sandbox per test and watches it from
// outside: its exit, the files it writes, the boxes it would show (QUILLO_MESSAGE_LOG) and how
// far its start got (QUILLO_CHECKPOINT_LOG).
#include "base/option_keys.h"
#include "base/reg_file.h"
#include "platform/single_instance.h"
#include "tests/support/test_env.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <unistd.h>

using namespace quillo;

namespace {

// Drives the built program as a child process and judges it by exit codes, files left on disk and
// two log files. Each launch carries a name that picks its own pair of logs, while the launches of
// one Sandbox share the settings store and the runtime folder, so they meet each other as starts
// by the same user. start() leaves the child running, run() waits for its end, and waitForStep()
// polls the step log of a child that is still alive. QUILLO_BUILD_DIR has to be set, since the
// program's path is built from it.
const QString kSection =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Tansywheel\\Quillo\\1.1\\Settings");
// Upper limit in milliseconds for a child to start, to end or to log an expected step. The waits
// return as soon as the event comes, so a passing test does not spend it.
constexpr int kWaitMs = 20000;

// Holds nothing but the root path; the rest of its state is on disk below that path. Launch names
// must differ within one Sandbox, because a reused name points two launches at the same logs.
class Sandbox {
public:
    Sandbox() : FRoot(test::makeTempDir(QStringLiteral("proc"))) {
        for (const char* sub : {"home", "config", "data", "tmp", "runtime"})
            QDir().mkpath(FRoot + QLatin1Char('/') + QLatin1String(sub));
        // mkpath leaves the mode to the umask, but a runtime folder has to be accessible to its
        // owner alone, and Qt checks this when it resolves XDG_RUNTIME_DIR.
        QFile::setPermissions(FRoot + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                      QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner);
    }
    QString path(const QString& sub) const { return FRoot + QLatin1Char('/') + sub; }
    // Lies below the folder that env() passes as XDG_CONFIG_HOME, so a test can prepare the
    // settings before a start and read them back afterwards.
    QString store() const { return path(QStringLiteral("config/Tansywheel/Quillo/user.reg")); }
    // A user who turned the quick start window off: a plain start shows the main window.
    void skipQuickStart() const {
        // Has to be written before the program starts. Only this one value is stored, so the other
        // options are absent from the file until the program writes them.
        test::writeFile(store(), "Windows Registry Editor Version 5.00\n\n[" + kSection.toUtf8() +
                                     "]\n\"DisplayQuickStart\"=dword:00000000\n");
    }

    QProcessEnvironment env(const QString& name) const {
        // Starts from the caller's environment so that things like library search paths still
        // reach the child; the entries below then redirect the places where it would touch the
        // real user's files.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        e.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        e.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        // The offscreen platform needs no display server. Removing both display variables as well
        // keeps the child, and tools run with this environment, away from the session of whoever
        // runs the tests.
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.remove(QStringLiteral("DISPLAY"));
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        e.insert(QStringLiteral("QUILLO_MESSAGE_LOG"), boxes(name));
        e.insert(QStringLiteral("QUILLO_CHECKPOINT_LOG"), checkpoints(name));
        return e;
    }
    QString boxes(const QString& name) const { return path(name + QStringLiteral(".boxes")); }
    QString checkpoints(const QString& name) const { return path(name + QStringLiteral(".steps")); }
    // Reads the whole log anew on each call, so it can be used while the child is still writing.
    // Skipping empty parts keeps the final newline from producing a blank step.
    QStringList steps(const QString& name) const {
        return QString::fromUtf8(test::readFile(checkpoints(name)))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Starts build/quillo; the process ends with the test.
    std::unique_ptr<QProcess> start(const QString& name, const QStringList& args) const {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env(name));
        // The child's output goes straight to the test's own output, so there is no pipe that
        // somebody would have to drain.
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(qEnvironmentVariable("QUILLO_BUILD_DIR") + QStringLiteral("/quillo"), args);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. After a failed start the caller still gets the object.
        EXPECT_TRUE(p->waitForStarted(kWaitMs));
        return p;
    }
    // Runs to the end; the exit status, or -1 when it did not end in time.
    int run(const QString& name, const QStringList& args) const {
        auto p = start(name, args);
        if (!p->waitForFinished(kWaitMs)) {
            // The second wait lets the killed child disappear before -1 is returned, so that a
            // later launch in the same sandbox does not meet it.
            p->kill();
            p->waitForFinished();
            return -1;
        }
        // A crash has no meaningful exit code, so it counts as -1 too. A result of 0 therefore
        // means that the program ended by itself and reported success.
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }
    bool waitForStep(const QString& name, const QString& step) const {
        const QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired()) {
            // Compares whole lines, not parts of them. A child that dies early is not noticed
            // here: the loop then runs to its deadline and returns false.
            if (steps(name).contains(step)) return true;
            QThread::msleep(20);
        }
        return false;
    }

private:
    QString FRoot;
};

std::vector<RegValue> storedValues(const Sandbox& box) {
    RegFile reg;
    EXPECT_TRUE(reg.load(box.store()));
    return reg.values(kSection);
}

quint32 storedDWord(const Sandbox& box, const char* name) {
    RegFile reg;
    reg.load(box.store());
    const RegValue* v = reg.value(kSection, QLatin1String(name));
    // The type is checked before the conversion. A missing value or one of another type gives
    // 0xdeadbeef, which no test here expects, so it cannot pass for a stored 0.
    return v && v->type == regDWord ? v->toDWord() : 0xdeadbeef;
}

} // namespace

TEST(Process, SilentStartWritesTheDefaultsAndShowsNothing) {
    Sandbox box;
    ASSERT_EQ(box.run(QStringLiteral("a"), {QStringLiteral("/S")}), 0);
    // One value per option plus FirstLaunch, which is not counted in OptionKey. ASSERT stops here,
    // since the single values below say little if the set is incomplete.
    ASSERT_EQ(storedValues(box).size(), std::size_t(OptionKey::Count) + 1); // and FirstLaunch
    EXPECT_EQ(storedDWord(box, "FirstLaunch"), 0u);
    EXPECT_EQ(storedDWord(box, "DisplayQuickStart"), 1u);
    EXPECT_EQ(storedDWord(box, "ThumbSize"), 2u);
    EXPECT_EQ(storedDWord(box, "SMTPPort"), 25u);
    EXPECT_EQ(storedDWord(box, "MainWindowHeight"), 560u);
    // The pair shows how far a silent start goes: it reaches WMInitialize, yet the main window is
    // never shown.
    EXPECT_TRUE(box.steps(QStringLiteral("a")).contains(QStringLiteral("TfrmMain.WMInitialize")));
    EXPECT_FALSE(box.steps(QStringLiteral("a")).contains(QStringLiteral("TfrmMain.Shown")));
    // The file itself must be absent; an empty log would fail as well.
    EXPECT_FALSE(QFileInfo::exists(box.boxes(QStringLiteral("a"))));

    // A second run keeps what the first stored and no longer counts as a first launch.
    const QByteArray before = test::readFile(box.store());
    // The import names a file that does not exist, and the silent run must still end with 0.
    // Comparing the store byte by byte also catches values that were merely reordered or
    // reformatted.
    ASSERT_EQ(
        box.run(QStringLiteral("b"), {QStringLiteral("/S"), QStringLiteral("/I:/no/such.alb")}), 0);
    EXPECT_EQ(test::readFile(box.store()), before);
}

TEST(Process, RegistersTheArchiveType) {
    Sandbox box;
    ASSERT_EQ(box.run(QStringLiteral("a"), {QStringLiteral("/S")}), 0);
    const QString desktop = QString::fromUtf8(
        test::readFile(box.path(QStringLiteral("data/applications/quillo.desktop"))));
    // The newlines at both ends tie the match to a complete line, so extra arguments after %f
    // would fail. The desktop replaces %f with the path of the one file being opened.
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=") +
                                 qEnvironmentVariable("QUILLO_BUILD_DIR") +
                                 QStringLiteral("/quillo /I:%f\n")))
        << desktop.toStdString();
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nMimeType=application/x-quillo-alb;\n")));
    EXPECT_TRUE(test::readFile(box.path(QStringLiteral("data/mime/packages/quillo-alb.xml")))
                    .contains("<glob pattern=\"*.alb\"/>"));

    // Only the live query depends on the tool; the checks of the two written files have already
    // run by now.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        GTEST_SKIP() << "xdg-mime is not installed";
    QProcess query;
    // The same sandbox environment makes xdg-mime look up types in the data folder where the
    // program has just registered its own.
    query.setProcessEnvironment(box.env(QStringLiteral("q")));
    query.setWorkingDirectory(box.path(QStringLiteral("tmp")));
    // The name contains a space and is passed relative to the working folder set above.
    test::writeFile(box.path(QStringLiteral("tmp/My Trip.alb")), "QALB");
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"),
                                             QStringLiteral("My Trip.alb")});
    ASSERT_TRUE(query.waitForFinished(kWaitMs));
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), QByteArray("application/x-quillo-alb"));
}

TEST(Process, SecondStartHandsOverAndCloseEndsTheRunningInstance) {
    Sandbox box;
    box.skipQuickStart();
    const QByteArray storedBefore = test::readFile(box.store());
    auto first = box.start(QStringLiteral("first"), {});
    // The first instance must be fully up before the second starts; otherwise this would test the
    // race that StartsAtOnceLeaveExactlyOneInstance covers.
    ASSERT_TRUE(box.waitForStep(QStringLiteral("first"), QStringLiteral("TfrmMain.Shown")));

    // A second start, even one asking for an import, ends and leaves the first running; the
    // first imports the archive and shows what the import has to say.
    EXPECT_EQ(box.run(QStringLiteral("second"), {QStringLiteral("/I:/x.alb")}), 0);
    // The second process may end before the first has dealt with the request, so its exit is no
    // sign that the box was logged. The log is polled instead.
    const QDeadlineTimer shown(kWaitMs);
    while (!test::readFile(box.boxes(QStringLiteral("first"))).contains("/x.alb") &&
           !shown.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(test::readFile(box.boxes(QStringLiteral("first"))).contains("/x.alb"));
    // The second start has to give up before this step of creating the main form, not merely
    // before showing it.
    EXPECT_FALSE(
        box.steps(QStringLiteral("second")).contains(QStringLiteral("TfrmMain.FormCreate.6")));
    EXPECT_FALSE(box.steps(QStringLiteral("second")).contains(QStringLiteral("TfrmMain.Shown")));
    EXPECT_EQ(first->state(), QProcess::Running);
    // the settings are written at the first's end
    EXPECT_EQ(test::readFile(box.store()), storedBefore);

    EXPECT_EQ(box.run(QStringLiteral("closer"), {QStringLiteral("/U")}), 0);
    // The closer's exit code tells nothing about the first instance's end, so that is awaited
    // separately. Only then is the store complete enough to be counted below.
    ASSERT_TRUE(first->waitForFinished(kWaitMs));
    EXPECT_EQ(first->exitCode(), 0);
    // The store began with a single value, so the full count proves that the normal end writes
    // every option.
    EXPECT_EQ(storedValues(box).size(), std::size_t(OptionKey::Count) + 1); // and FirstLaunch
    EXPECT_EQ(storedDWord(box, "FirstLaunch"), 0u);
    EXPECT_TRUE(
        box.steps(QStringLiteral("first")).contains(QStringLiteral("TfrmMain.FormDestroy")));
    EXPECT_FALSE(
        box.steps(QStringLiteral("closer")).contains(QStringLiteral("TfrmMain.FormCreate.5")));

    // "/U" with nobody running just ends.
    EXPECT_EQ(box.run(QStringLiteral("alone"), {QStringLiteral("/U")}), 0);
    // The box about /x.alb belongs in the first instance's log alone; the launches that handed
    // over or closed must not have shown one.
    for (const char* name : {"second", "closer", "alone"})
        EXPECT_FALSE(QFileInfo::exists(box.boxes(QLatin1String(name)))) << name;
}

// Starts within milliseconds of each other (a double double-click): exactly one instance runs
// on; the others hand over and end.
TEST(Process, StartsAtOnceLeaveExactlyOneInstance) {
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        Sandbox box;
        box.skipQuickStart();
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < count; ++i) {
            // Sandbox::start() is not used because it waits for each child to be up, which would
            // space the starts out and remove the race.
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(box.env(QString::number(i)));
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->setProgram(qEnvironmentVariable("QUILLO_BUILD_DIR") + QStringLiteral("/quillo"));
            starts.push_back(std::move(p));
        }
        for (auto& p : starts) // no waiting in between
            p->start();
        for (auto& p : starts)
            ASSERT_TRUE(p->waitForStarted(kWaitMs));
        // A QProcess notices its end only inside its own waits (there is no event loop here).
        const auto running = [&] {
            // waitForFinished also returns false for a process that has already ended, hence the
            // additional look at the state. The 10 ms wait also paces the loop below: with three
            // live children one pass takes about 30 ms.
            return std::count_if(starts.begin(), starts.end(), [](const auto& p) {
                return !p->waitForFinished(10) && p->state() == QProcess::Running;
            });
        };
        const QDeadlineTimer deadline(kWaitMs);
        // The body is empty because running() does the waiting itself.
        while (running() > 1 && !deadline.hasExpired()) {
        }
        QThread::msleep(300); // a second instance would still be running now
        ASSERT_EQ(running(), 1);
        int shown = 0;
        for (int i = 0; i < count; ++i)
            if (starts[size_t(i)]->state() == QProcess::Running) {
                // The survivor may still be on its way to its window, so its step is awaited. The
                // others have ended and their logs are final, so reading them once is enough.
                EXPECT_TRUE(box.waitForStep(QString::number(i), QStringLiteral("TfrmMain.Shown")));
            } else {
                shown += box.steps(QString::number(i)).contains(QStringLiteral("TfrmMain.Shown"));
            }
        EXPECT_EQ(shown, 0) << "the ones that ended never showed a window";
        // A start that comes late in the race never takes the running instance's socket.
        SingleInstance late(
            box.path(QStringLiteral("runtime/TansywheelQuillo-%1").arg(::getuid())));
        // The name ends in the user id, so for id 1000 the path is runtime/TansywheelQuillo-1000.
        // It has to match the one the program listens on, or Listen() would succeed here.
        EXPECT_FALSE(late.Listen());
        EXPECT_FALSE(late.IsListening());
        for (const auto& p : starts)
            EXPECT_TRUE(p->state() == QProcess::Running || p->exitCode() == 0);
        EXPECT_EQ(box.run(QStringLiteral("closer"), {QStringLiteral("/U")}), 0);
        for (const auto& p : starts)
            EXPECT_TRUE(p->state() != QProcess::Running || p->waitForFinished(kWaitMs));
    }
}

TEST(Process, StaleSocketOfACrashedInstanceIsReplaced) {
    Sandbox box;
    box.skipQuickStart();
    auto crashed = box.start(QStringLiteral("crashed"), {QStringLiteral("/I:/none.alb")});
    ASSERT_TRUE(box.waitForStep(QStringLiteral("crashed"), QStringLiteral("TfrmMain.Shown")));
    ::kill(pid_t(crashed->processId()), SIGKILL);
    crashed->waitForFinished(kWaitMs);

    auto next = box.start(QStringLiteral("next"), {});
    EXPECT_TRUE(box.waitForStep(QStringLiteral("next"), QStringLiteral("TfrmMain.Shown")));
    // An exit code of 0 alone would not prove contact, since "/U" with nobody running gives 0 too.
    // The proof is that the next instance ends, which shows it took over the socket.
    EXPECT_EQ(box.run(QStringLiteral("closer"), {QStringLiteral("/U")}), 0);
    EXPECT_TRUE(next->waitForFinished(kWaitMs));
}

TEST(Process, StoredValueOfTheWrongKindEndsStartWithAWarning) {
    Sandbox box;
    // ThumbSize is stored as text although it is read as a number elsewhere. SMTPPort is well
    // formed, and its 0x63 is 99, not the default 25, so writing defaults back would show in the
    // final comparison.
    const QByteArray stored = "Windows Registry Editor Version 5.00\n\n[" + kSection.toUtf8() +
                              "]\n\"ThumbSize\"=\"2\"\n\"SMTPPort\"=dword:00000063\n";
    test::writeFile(box.store(), stored);
    EXPECT_EQ(box.run(QStringLiteral("a"), {}), 1);
    EXPECT_EQ(test::readFile(box.boxes(QStringLiteral("a"))),
              QByteArray("warning\tWrong option type\n"));
    // The start has to stop before this step, so the faulty value is met early and no window
    // appears.
    EXPECT_FALSE(box.steps(QStringLiteral("a")).contains(QStringLiteral("TfrmMain.FormCreate.3")));
    EXPECT_FALSE(box.steps(QStringLiteral("a")).contains(QStringLiteral("TfrmMain.Shown")));
    EXPECT_EQ(test::readFile(box.store()), stored); // nothing the user stored is overwritten
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Opens every page of a generated album in headless Chromium, for each template we ship, and
// follows every link and picture, keys and swipes; then audits the pages with Lighthouse over
// HTTP. Skipped when Chromium is not installed.
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/album_templates.h"
#include "webalbum/web_album_generator.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Loads each page in a frame, checks that every link, style sheet, script and picture it
// refers to loads, that pictures decode, then presses the right arrow on the first picture
// page. Writes its findings into #out, which --dump-dom prints.
const char* const Harness = R"(<!DOCTYPE html><html><body>
<iframe id="f" style="width:1280px;height:40000px"></iframe><pre id="out">RUNNING</pre>
<script>
var pages = %1, out = [], i = 0, f = document.getElementById("f");
function log(s) { out.push(s); }
function check(url, page, done) {
  var x = new XMLHttpRequest();
  x.onload = done;
  x.onerror = function () { log("MISSING " + url + " on " + page); done(); };
  try { x.open("GET", url); x.send(); } catch (e) { log("MISSING " + url + " on " + page); done(); }
}
function visit() {
  if (i >= pages.length) { keys(); return; }
  var page = pages[i++];
  f.onload = function () {
    var d = f.contentDocument, refs = [];
    d.querySelectorAll("a, link").forEach(function (e) {
      var h = e.getAttribute("href");
      if (h === null || h === "") log("EMPTY href on " + page);
      else if (e.tagName === "LINK" && /^data:/i.test(h)) return; // carried by the page
      else if (/^[a-z][a-z0-9+.-]*:/i.test(h)) log("EXTERNAL " + h + " on " + page);
      else refs.push(e.href);
    });
    d.querySelectorAll("img, script[src]").forEach(function (e) {
      var s = e.getAttribute("src");
      if (!s) { log("EMPTY src on " + page); return; }
      refs.push(e.src);
      if (e.tagName === "IMG" && !(e.complete && e.naturalWidth > 0))
        log("BROKEN " + s + " on " + page);
    });
    log("PAGE " + page + " " + refs.length);
    var left = refs.length;
    if (!left) { visit(); return; }
    refs.forEach(function (r) { check(r, page, function () { if (--left === 0) visit(); }); });
  };
  f.src = page;
}
function here() { return f.contentWindow.location.pathname.split("/").pop(); }
// A swipe of one finger from x0 to x1 across the page.
function swipe(x0, x1) {
  var d = f.contentDocument, w = f.contentWindow;
  function touch(x) { return new w.Touch({identifier: 1, target: d.body, clientX: x, clientY: 300}); }
  d.dispatchEvent(new w.TouchEvent("touchstart", {touches: [touch(x0)], changedTouches: [touch(x0)]}));
  d.dispatchEvent(new w.TouchEvent("touchend", {touches: [], changedTouches: [touch(x1)]}));
}
function keys() {
  f.onload = function () {
    f.onload = function () {
      log("KEYNAV " + here());
      f.onload = function () { log("SWIPE " + here()); finish(); };
      try { swipe(100, 400); } catch (e) { log("SWIPE failed: " + e); finish(); }
    };
    f.contentDocument.dispatchEvent(new KeyboardEvent("keydown", {key: "ArrowRight"}));
  };
  f.src = "details-0.html";
}
function finish() { log("DONE"); document.getElementById("out").textContent = out.join("\n"); }
visit();
</script></body></html>)";

// The switches shared by the page check and the screenshots; callers append their own switches and
// the address. Chromium refuses to start as root with its sandbox on, hence --no-sandbox. The
// switches against background traffic and first-run steps keep a run down to the page under test.
QStringList chromiumArguments(const QString& profile) {
    return {"--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--hide-scrollbars",
            "--user-data-dir=" + profile};
}

// Runs a program with a bounded wait; returns its standard output.
QByteArray run(const QString& program, const QStringList& arguments, int seconds) {
    QProcess process;
    process.start(program, arguments);
    // False means a time-out, but also a program that could not be started, so both end up in the
    // failure below. The exit code is not looked at: callers judge the output or the file the
    // program leaves behind.
    if (!process.waitForFinished(seconds * 1000)) {
        // The second wait collects the killed process, so that QProcess is not destroyed while its
        // program still runs.
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << program.toStdString()
                      << " did not finish: " << arguments.join(' ').toStdString() << "\n"
                      << process.readAllStandardError().toStdString();
    }
    // After a failure this still returns what was printed so far. ADD_FAILURE does not leave the
    // test, so the caller goes on with that partial text and its own checks see it.
    return process.readAllStandardOutput();
}

QByteArray runChromium(const QString& chromium, const QStringList& arguments) {
    // A new profile for each start keeps cached files and settings of one run from changing the
    // next one.
    return run(chromium, chromiumArguments(makeTempDir(QStringLiteral("profile"))) + arguments,
               120);
}

// A static web server on loopback over Folder, as a visitor's browser meets a published album.
class LoopbackServer {
public:
    // Port 0 lets the system choose a free port, so parallel test runs do not collide. Python
    // names the chosen port in its first message, and -u makes that message arrive at once instead
    // of waiting in a buffer because the output is a pipe.
    explicit LoopbackServer(const QString& Folder) {
        FProcess.start(QStringLiteral("python3"), {"-u", "-m", "http.server", "0", "--bind",
                                                   "127.0.0.1", "--directory", Folder});
        const QRegularExpression served(QStringLiteral("port (\\d+)"));
        QByteArray said;
        // Waits at most about ten seconds, 100 rounds of 100 ms. It stops earlier once a port is
        // read or when the process has ended, for instance because python3 is not there; FPort
        // then stays 0.
        for (int i = 0; i < 100 && FPort == 0 && FProcess.state() != QProcess::NotRunning; ++i) {
            FProcess.waitForReadyRead(100);
            said += FProcess.readAllStandardOutput();
            if (const auto m = served.match(QString::fromUtf8(said)); m.hasMatch())
                FPort = m.captured(1).toInt();
        }
    }
    ~LoopbackServer() {
        // The server runs until it is stopped, so it is killed rather than waited for.
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Empty when the server did not start.
    QString Url(const QString& Path) const {
        return FPort ? QStringLiteral("http://127.0.0.1:%1/%2").arg(FPort).arg(Path) : QString();
    }

private:
    QProcess FProcess;
    int FPort = 0;
};

// Where scripts/install-deps.sh puts the page audit's Lighthouse.
QString pageAuditTools() {
    // A variable that is set but empty counts as not set.
    const QString tools = qEnvironmentVariable("QUILLO_TEST_TOOLS");
    return tools.isEmpty() ? QStringLiteral("/opt/quillo-test-tools") : tools;
}

// The pages the audit looks at: every index page, and picture pages of every kind (first,
// portrait, without a caption, unreadable source, last).
QStringList auditedPages(const QDir& Album) {
    // Index pages are listed from the folder because their number depends on the template's rows
    // and columns, while picture pages have fixed names.
    QStringList pages = Album.entryList({"Index*.html"}, QDir::Files, QDir::Name);
    // These numbers follow albumPictures and must change with it: 3 is portrait (3 % 4 == 3), 4
    // has no caption, 7 is the GIF, and 12 is the last of thirteen.
    for (const char* page : {"details-0.html", "details-3.html", "details-4.html", "details-7.html",
                             "details-12.html"})
        pages << QString::fromLatin1(page);
    return pages;
}

QString screenshotFolder() {
    const QString build = qEnvironmentVariable("QUILLO_BUILD_DIR");
    // The shots go outside the test's own work folder, so people can look at them after the run.
    // With QUILLO_BUILD_DIR set to /b they land in /b/tests/webalbum-shots.
    const QString dir = (build.isEmpty() ? QDir::tempPath() : build + "/tests") + "/webalbum-shots";
    QDir().mkpath(dir);
    return dir;
}

// Builds thirteen records that differ in shape and in which texts are filled in, so that the pages
// meet templates with and without a caption, title or keywords. The checks below count on the
// number thirteen and on the place of the special pictures.
TImagesList albumPictures(const QString& dir) {
    TImagesList list;
    for (int i = 0; i < 13; ++i) {
        // Pictures 3, 7 and 11 are portrait, though 7 is replaced by the GIF further down.
        const QSize size = i % 4 == 3 ? QSize(600, 800) : QSize(960, 640);
        const QString path = makePicture(
            QStringLiteral("%1/photo%2.jpg").arg(dir).arg(i, 8, 10, QLatin1Char('0')), size, i);
        TImageTemplate record;
        // The link target is the picture's own file, which makes the generated pages link to the
        // published copy instead of an outside address.
        record.FileName = record.URL = path;
        record.Caption = i == 4 ? QString() : QStringLiteral("Evening walk %1").arg(i + 1);
        record.Title =
            i % 3 == 0 ? QStringLiteral("Light over the hills, late in the day.") : QString();
        record.Keywords = i % 2 ? QStringLiteral("hills") : QString();
        record.Date = QStringLiteral("14/06/2025");
        list.Add(record);
    }
    // A picture the program does not read (GIF) gets a placeholder thumbnail; the browser
    // shows its photo, a byte copy.
    const QString gif = writeFile(dir + "/photo00000099.gif",
                                  QByteArray::fromHex("47494638396101000100800000ffffff000000"
                                                      "21f90401000000002c00000000010001000002"
                                                      "024401003b"));
    // Put replaces record 7 instead of adding one, so the album keeps its thirteen pictures.
    list.Put(7, {gif, {}, gif, "14/06/2025", {}, "Not read here"});
    return list;
}

} // namespace

// Every page of every template we ship, then a browser's page audit of them served over HTTP:
// accessibility, best practices and SEO must score 100 and performance 95 (mobile profile).
TEST(WebAlbumBrowser, EveryLinkOfEveryPageResolvesAndPagesPassTheAudit) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
    const QString source = qEnvironmentVariable("QUILLO_SOURCE_DIR");
    // Without the source folder the path below would start at the root of the disk.
    ASSERT_FALSE(source.isEmpty());
    TAlbumTemplates templates;
    templates.LoadFromFolder(source + "/Templates");
    // Guards the loop below: with no templates loaded it would run zero times and check nothing.
    ASSERT_GE(templates.Count(), 3);

    const QString work = makeTempDir(QStringLiteral("browser"));
    const TImagesList pictures = albumPictures(work + "/album");
    for (int t = 0; t < templates.Count(); ++t) {
        const TTemplate& tmpl = *templates.GetTemplate(t);
        SCOPED_TRACE(tmpl.Name.toStdString());
        TSaveParameters parameters;
        // Every template gets a folder of its own under one common parent. The web server later
        // serves that parent, so the template's name is the first part of each page's address.
        parameters.Folder = work + "/out/" + tmpl.Name + "/";
        parameters.Title = QStringLiteral("Summer in the Hills");
        parameters.Description = QStringLiteral("Thirteen evenings, one valley.");
        parameters.Footer = QStringLiteral("Photos by the family");
        parameters.ResizePhotos = true;
        // Both shapes have to shrink to fit 800x600: 960x640 becomes 800x533 and 600x800 becomes
        // 450x600.
        parameters.Width = 800;
        parameters.Height = 600;
        parameters.KeepProportions = true;
        GenerateWebAlbum(tmpl, pictures, parameters, {});

        const QDir out(parameters.Folder);
        const QStringList pages = out.entryList({"*.html"}, QDir::Files, QDir::Name);
        // One picture page per record, the GIF that cannot be read included.
        ASSERT_EQ(out.entryList({"details-*.html"}, QDir::Files).size(), 13);
        ASSERT_TRUE(pages.contains("Index1.html"));
        // Finds place markers that the generator did not replace, such as {GalleryTitle}, and
        // conditions left in the text. Just letters and underscores may stand between the braces,
        // so a style rule like {color:red} does not match.
        const QRegularExpression leftover(QStringLiteral("\\{[A-Za-z_]+\\}|include_if"));
        for (const QString& page : pages) {
            const QString text = QString::fromUtf8(readFile(out.filePath(page)));
            EXPECT_FALSE(text.contains(leftover))
                << page.toStdString() << ": " << leftover.match(text).captured().toStdString();
        }
        // The browser check collects links, scripts and pictures from the page itself, but not the
        // files a style sheet refers to, so those are looked up here on disk.
        for (const QString& sheet : out.entryList({"*.css"}, QDir::Files)) {
            const QString css = QString::fromUtf8(readFile(out.filePath(sheet)));
            // The quotes are left out of the captured part: url("bg.png") and url(bg.png) both
            // give bg.png, which must exist relative to the output folder.
            for (const auto& m :
                 QRegularExpression(QStringLiteral("url\\(\"?([^\")]+)\"?\\)")).globalMatch(css))
                EXPECT_TRUE(out.exists(m.captured(1))) << m.captured(1).toStdString();
        }

        QStringList quoted;
        for (const QString& page : pages)
            quoted << '"' + page + '"';
        // The check page lies beside the album's pages, so their bare names work as addresses. It
        // is written after the pages were listed and therefore does not visit itself. The names go
        // in as a script array, such as ["Index1.html","details-0.html"].
        writeFile(out.filePath("check.html"),
                  QString::fromUtf8(Harness).arg('[' + quoted.join(',') + ']').toUtf8());
        // Chromium treats files on disk as strangers to each other; without
        // --allow-file-access-from-files the check page could not look into its frame or request
        // the linked files. The time budget is virtual: the browser's clock runs ahead while
        // nothing is loading, and the document is printed when the budget is used up.
        const QString dom = QString::fromUtf8(runChromium(
            chromium, {"--allow-file-access-from-files", "--virtual-time-budget=60000",
                       "--dump-dom", QUrl::fromLocalFile(out.filePath("check.html")).toString()}));
        const QString tag = QStringLiteral("<pre id=\"out\">");
        // The first match is the real element, since it stands before the script in the check
        // page.
        const qsizetype begin = dom.indexOf(tag) + tag.size();
        const QStringList findings =
            dom.mid(begin, dom.indexOf("</pre>", begin) - begin).split('\n');
        // The findings are put into the element in one go at the very end. If the script stops
        // halfway the text is still RUNNING, and DONE is missing.
        EXPECT_TRUE(findings.contains("DONE")) << dom.left(2000).toStdString();
        // The arrow is pressed on details-0.html, so the next page is details-1.html.
        EXPECT_TRUE(findings.contains("KEYNAV details-1.html"))
            << findings.join('\n').toStdString();
        // The finger moves to the right, from 100 to 400, which asks for the previous page: from
        // details-1.html back to details-0.html.
        EXPECT_TRUE(findings.contains("SWIPE details-0.html")) << findings.join('\n').toStdString();
        int visited = 0;
        for (const QString& line : findings) {
            visited += line.startsWith("PAGE ");
            EXPECT_FALSE(line.startsWith("MISSING") || line.startsWith("BROKEN") ||
                         line.startsWith("EMPTY") || line.startsWith("EXTERNAL"))
                << line.toStdString();
        }
        // Catches pages that were skipped or loaded twice, which the search for bad lines would
        // not show.
        EXPECT_EQ(visited, pages.size());

        // Two window sizes, a desktop and a phone, with an index page and a picture page in each.
        // The phone's picture page is the portrait one.
        for (const auto& [page, size, name] :
             {std::tuple{"Index1.html", "1280,900", "index"},
              std::tuple{"details-1.html", "1280,900", "picture"},
              std::tuple{"Index1.html", "390,844", "phone-index"},
              std::tuple{"details-3.html", "390,844", "phone-picture"}}) {
            const QString shot =
                QStringLiteral("%1/%2-%3.png").arg(screenshotFolder(), tmpl.Name, name);
            // The folder outlives the run, so an old shot would otherwise pass the size check when
            // Chromium writes none.
            QFile::remove(shot);
            runChromium(chromium,
                        {"--window-size=" + QString::fromLatin1(size), "--screenshot=" + shot,
                         QUrl::fromLocalFile(out.filePath(page)).toString()});
            // A file that does not exist has size 0 here, so this covers both a missing and an
            // almost empty shot.
            EXPECT_GT(QFileInfo(shot).size(), 1000) << shot.toStdString();
        }
    }

    // Unlike a missing Chromium, a missing audit tool fails the test instead of skipping it. The
    // checks above have already run by then.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString tools = pageAuditTools();
    ASSERT_FALSE(node.isEmpty()) << "node is not installed: run scripts/install-deps.sh";
    ASSERT_TRUE(QFileInfo::exists(tools + "/node_modules/lighthouse/package.json"))
        << "Lighthouse is not in " << tools.toStdString() << ": run scripts/install-deps.sh";
    // Started once the albums of all templates are written, and kept until the end of the test
    // because the audit fetches its pages from it.
    const LoopbackServer server(work + "/out");
    ASSERT_FALSE(server.Url({}).isEmpty()) << "python3 -m http.server did not start";
    QStringList urls;
    for (int t = 0; t < templates.Count(); ++t) {
        const QString name = templates.GetTemplate(t)->Name;
        for (const QString& page : auditedPages(QDir(work + "/out/" + name)))
            urls << server.Url(name + '/' + page);
    }
    // Lighthouse looks in CHROME_PATH for its browser. It has to be set before the child starts,
    // as the child takes over the environment of that moment.
    qputenv("CHROME_PATH", chromium.toLocal8Bit());
    // One node process audits the pages of all templates, hence the long limit of 1500 seconds, 25
    // minutes.
    const QString report = QString::fromUtf8(run(
        node,
        QStringList{source + "/tests/webalbum/page-audit/page_audit.mjs", tools, "95", "8"} + urls,
        1500));
    const QStringList lines = report.split('\n', Qt::SkipEmptyParts);
    ASSERT_TRUE(lines.contains("DONE")) << report.toStdString();
    int audited = 0;
    for (const QString& line : lines) {
        if (!line.startsWith("AUDIT ")) continue;
        ++audited;
        std::printf("%s\n", qPrintable(line)); // the scores, also when they pass
        // AUDIT url performance accessibility best-practices seo runs | failing audits
        const QStringList fields = line.section(" | ", 0, 0).split(' ');
        ASSERT_EQ(fields.size(), 7) << line.toStdString();
        EXPECT_GE(fields[2].toInt(), 95) << line.toStdString();
        for (int category = 3; category <= 5; ++category)
            EXPECT_EQ(fields[category].toInt(), 100) << line.toStdString();
    }
    // A page whose audit printed no line would go unnoticed by the loop, so the number of lines is
    // checked as well.
    EXPECT_EQ(audited, urls.size()) << report.toStdString();
}

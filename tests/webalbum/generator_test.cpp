// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/exception.h"
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/web_album_generator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocalServer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillo;
using namespace quillo::test;

namespace {

// Runs the album generator on small made-up pictures and templates, then reads the written folder
// back and compares pages, file sizes and bytes. Most tests go through generate(), which picks a
// new output folder, records the progress calls and hands both back in an Output. Tests that need
// a say in where the output lies, or run twice into one folder, call GenerateWebAlbum themselves.
// Expected values are written for the default thumbnail box of 120x90 and for names made of a
// prefix and the source's file name.
struct Progress {
    QString file;
    int position;
    int maximum;
    QString action;
};

// The result of one run. The folder in out ends with a slash, so tests append file names to it
// directly.
struct Output {
    QString out;
    std::vector<Progress> progress;
    QByteArray page(const QString& name) const { return readFile(out + name); }
};

// The album folder is a subfolder that does not exist yet, so the generator has to create it. Any
// Folder in the parameters is overwritten; a test that cares about the folder cannot use this
// helper. An empty title becomes "Trip", which some tests look for in the pages.
Output generate(const QString& templateFile, const TImagesList& pictures,
                TSaveParameters parameters = {}) {
    Output run;
    run.out = makeTempDir(QStringLiteral("out")) + QStringLiteral("/album/");
    parameters.Folder = run.out;
    if (parameters.Title.isEmpty()) parameters.Title = QStringLiteral("Trip");
    const TTemplate tmpl(templateFile);
    GenerateWebAlbum(tmpl, pictures, parameters,
                     [&run](const TTemplate&, const QString& file, int position, int maximum,
                            const QString& action) {
                         run.progress.push_back({file, position, maximum, action});
                         return true;
                     });
    return run;
}

// Reads the size from the file's header without decoding the picture. A missing or unreadable file
// gives an invalid size, which matches none of the expected ones.
QSize imageSize(const QString& path) {
    return QImageReader(path).size();
}

// Hidden files are included, so a name that starts with a dot cannot slip past the checks. The
// iterator promises no order, hence the sort.
QStringList filesBelow(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

// The grid template has 3 cells in a row and 4 rows on a page, 12 pictures in all. Thirteen
// pictures give a full page and a second one with 1 row and 1 cell. Output stops after a page's
// last picture, so the last row has no closing tag: 4 rows opened, 3 closed.
TEST(WebAlbumGenerator, IndexPagesFillRowsAndCarryOver) {
    const struct {
        int pictures;
        int pages;
        QList<int> rowsPerPage;
        QList<int> cellsPerPage;
        QList<int> rowEndsPerPage;
    } cases[] = {
        {13, 2, {4, 1}, {12, 1}, {3, 0}}, // cells after a page's last picture are not emitted
        {12, 1, {4}, {12}, {3}},
    };
    const QString dir = makeTempDir(QStringLiteral("paging"));
    const QString tmpl = writeGridTemplate(dir + "/tmpl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        const TImagesList pictures = makePictures(dir + "/src", c.pictures);
        const Output run = generate(tmpl, pictures);
        // Page numbers in file names start at 1, the lists of expected counts at 0.
        for (int p = 1; p <= c.pages; ++p) {
            const QByteArray page = run.page(QStringLiteral("Index%1.html").arg(p));
            EXPECT_EQ(countOf(page, "<tr>"), c.rowsPerPage[p - 1]);
            EXPECT_EQ(countOf(page, "<td>"), c.cellsPerPage[p - 1]);
            EXPECT_EQ(countOf(page, "</tr>"), c.rowEndsPerPage[p - 1]);
            // The count in the pages is the index of the last picture, so 13 pictures read
            // count=12.
            EXPECT_TRUE(page.contains(
                QStringLiteral("page=%1 count=%2 ").arg(p).arg(c.pictures - 1).toUtf8()));
            EXPECT_TRUE(page.startsWith("<h1>Trip</h1>"));
        }
        // Twelve pictures fill one page exactly and must not leave an empty second one.
        EXPECT_FALSE(QFileInfo::exists(run.out + QStringLiteral("Index%1.html").arg(c.pages + 1)));
        // The last page has nothing to go on to, so its next link is empty while the other links
        // stay filled.
        const QByteArray last = run.page(QStringLiteral("Index%1.html").arg(c.pages));
        EXPECT_TRUE(last.contains("next= first=Index1.html last=Index" +
                                  QByteArray::number(c.pages) + ".html index=Index1.html"));
        EXPECT_TRUE(run.page("Index1.html").contains("prev= "));
        // Picture j's cell links to its page and its thumbnail, with the thumbnail's size.
        EXPECT_TRUE(run.page("Index1.html")
                        .contains("<td><a href=\"details-2.html\"><img "
                                  "src=\"ThumbNails/thumb_p02.jpg\" width=\"64\" "
                                  "height=\"48\"></a>"));
        // One file per picture and nothing else in the folder, so a leftover or doubled file would
        // show here.
        EXPECT_EQ(filesBelow(run.out + "ThumbNails").size(), c.pictures);
        EXPECT_EQ(filesBelow(run.out + "Photos").size(), c.pictures);

        // Picture pages: numbering, neighbours, and lines ending in CR LF.
        const QByteArray first = run.page("details-0.html");
        // Pictures are numbered from 0. At 64x48 they already fit the thumbnail box, so the
        // thumbnail has the same size as the photo.
        EXPECT_TRUE(first.contains(QStringLiteral("num=0 count=%1 size=64x48 photo=Photos/photo_p00"
                                                  ".jpg")
                                       .arg(c.pictures - 1)
                                       .toUtf8()));
        EXPECT_TRUE(first.contains(" <a href=\"details-1.html\">next</a> index=Index1.html"))
            << "the fragment on the empty previous page is dropped";
        // With 13 pictures this is details-12.html, which links back to details-11.html and
        // carries no next link before the index.
        const QByteArray lastPicture =
            run.page(QStringLiteral("details-%1.html").arg(c.pictures - 1));
        EXPECT_TRUE(lastPicture.contains(QStringLiteral("<a href=\"details-%1.html\">prev</a> "
                                                        "index=")
                                             .arg(c.pictures - 2)
                                             .toUtf8()));
        // Equal numbers of CR LF and of LF prove that no line ends in a bare LF.
        EXPECT_EQ(first.count("\r\n"), 3);
        EXPECT_EQ(first.count('\n'), 3);

        // Progress: one call per picture page in order, then the index pages, then the copy.
        ASSERT_EQ(run.progress.size(), size_t(c.pictures + c.pages + 1));
        // Picture calls count from 0 and give the last index as the maximum: 0 to 12 of 12 for
        // thirteen pictures.
        for (int i = 0; i < c.pictures; ++i) {
            EXPECT_EQ(run.progress[size_t(i)].file, pictures.Get(i)->FileName);
            EXPECT_EQ(run.progress[size_t(i)].position, i);
            EXPECT_EQ(run.progress[size_t(i)].maximum, c.pictures - 1);
            EXPECT_EQ(run.progress[size_t(i)].action, "Creating the album...");
        }
        // Index pages count from 1 instead, with the number of pages as the maximum: 1 of 2 for
        // thirteen pictures. This call comes right after the picture calls, hence the index.
        const Progress& index = run.progress[size_t(c.pictures)];
        EXPECT_EQ(index.file, run.out + "Index1.html");
        EXPECT_EQ(index.position, 1);
        EXPECT_EQ(index.maximum, c.pages);
        EXPECT_EQ(index.action, "Creating the album index pages...");
        EXPECT_EQ(run.progress.back().action, "Copying album graphics...");
        EXPECT_TRUE(QFileInfo::exists(run.out + "grid.neotmpl")) << "template files are copied";
    }
}

// No pictures is a valid input: the album still gets its index page and its folders, just no
// picture pages.
TEST(WebAlbumGenerator, EmptyListGivesOneIndexPage) {
    const QString dir = makeTempDir(QStringLiteral("empty"));
    const Output run = generate(writeGridTemplate(dir), TImagesList());
    const QByteArray page = run.page("Index1.html");
    EXPECT_EQ(countOf(page, "\r\n"), 2) << "header and footer only";
    // With no first or last picture the name after the prefix is empty, but the prefix stays.
    EXPECT_TRUE(page.contains("firstphoto=Photos/photo_ lastphoto=Photos/photo_\r\n"));
    EXPECT_FALSE(QFileInfo::exists(run.out + "details-0.html"));
    EXPECT_TRUE(QFileInfo(run.out + "Photos").isDir());
}

TEST(WebAlbumGenerator, ThumbnailAndPhotoSizes) {
    // Sizes are cut, not rounded: 3000x2000 in a box of 1024x768 gives 2000 * 1024 / 3000 =
    // 682.67, so 682. Without keeping proportions the photo takes the box itself. A thumbnail of
    // 300x400 is 300 * 90 / 400 = 67.5, so 67 wide.
    const struct {
        QSize source;
        // A photo that fits the box is not enlarged in either case, but onlyIfLarger decides how
        // it is written: 600x400 in 640x480 is a byte copy with it and a newly encoded file of the
        // same size without it. With resize off the photo is copied whatever the box says.
        bool resize, keep, onlyIfLarger;
        QSize box; // of the request
        QSize photo;
        bool copied;
        // Fitted into 120x90 whatever the photo options are; a source of 100x50 is smaller than
        // the box and keeps its size.
        QSize thumb;
    } cases[] = {
        {{3000, 2000}, true, true, false, {1024, 768}, {1024, 682}, false, {120, 80}},
        {{3000, 2000}, true, false, false, {1024, 768}, {1024, 768}, false, {120, 80}},
        {{600, 400}, true, true, true, {640, 480}, {600, 400}, true, {120, 80}},
        {{600, 400}, true, true, false, {640, 480}, {600, 400}, false, {120, 80}},
        {{3000, 2000}, false, true, true, {0, 0}, {3000, 2000}, true, {120, 80}},
        {{100, 50}, false, false, false, {0, 0}, {100, 50}, true, {100, 50}},
        {{400, 300}, false, false, false, {0, 0}, {400, 300}, true, {120, 90}},
        {{300, 400}, false, false, false, {0, 0}, {300, 400}, true, {67, 90}},
    };
    const QString dir = makeTempDir(QStringLiteral("sizes"));
    const QString tmpl = writeGridTemplate(dir + "/tmpl");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.source.width() << "x" << c.source.height() << " resize " << c.resize
                     << " keep " << c.keep << " only " << c.onlyIfLarger);
        TImagesList pictures;
        // The cases share one source path and overwrite it in turn. Their results stay apart
        // because generate() picks a new output folder for each.
        const QString source = makePicture(dir + "/src/pic.jpg", c.source);
        // Decoders ignore bytes after the picture; only a byte copy keeps them.
        writeFile(source, readFile(source) + "copy-mark");
        pictures.Add({source, {}, source, {}, {}, {}});
        TSaveParameters parameters;
        parameters.ResizePhotos = c.resize;
        parameters.KeepProportions = c.keep;
        parameters.OnlyIfLarger = c.onlyIfLarger;
        parameters.Width = c.box.width();
        parameters.Height = c.box.height();
        const Output run = generate(tmpl, pictures, parameters);
        EXPECT_EQ(imageSize(run.out + "Photos/photo_pic.jpg"), c.photo);
        // Equal bytes tell a copy from a picture encoded again, even where both have the same
        // size.
        EXPECT_EQ(readFile(run.out + "Photos/photo_pic.jpg") == readFile(source), c.copied);
        EXPECT_EQ(readFile(run.out + "Photos/photo_pic.jpg").endsWith("copy-mark"), c.copied);
        EXPECT_EQ(imageSize(run.out + "ThumbNails/thumb_pic.jpg"), c.thumb);
        // The page must name the size of the published photo, which after a resize is not that of
        // the source.
        EXPECT_TRUE(run.page("details-0.html")
                        .contains(QStringLiteral("size=%1x%2 ")
                                      .arg(c.photo.width())
                                      .arg(c.photo.height())
                                      .toUtf8()));
    }
}

// A file that cannot be decoded must not stop the run or shift the numbers of other pictures. The
// list holds one good picture at 0, then broken.jpg, anim.gif and notes.jpeg at 1 to 3.
TEST(WebAlbumGenerator, UnreadablePicturesKeepTheirPages) {
    const QString dir = makeTempDir(QStringLiteral("unreadable"));
    TImagesList pictures = makePictures(dir + "/src", 1);
    for (const char* name : {"broken.jpg", "anim.gif", "notes.jpeg"}) {
        const QString path = writeFile(dir + "/src/" + name, "definitely not a picture");
        pictures.Add({path, {}, path, {}, {}, {}});
    }
    const Output run = generate(writeGridTemplate(dir + "/tmpl"), pictures);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(QFileInfo::exists(run.out + QStringLiteral("details-%1.html").arg(i)));
    // Each placeholder thumbnail is of the format its name says: a GIF's is a PNG.
    for (const char* name : {"broken.jpg", "anim.gif.png", "notes.jpeg"}) {
        const QString thumb = run.out + "ThumbNails/thumb_" + name;
        // A placeholder fills the whole thumbnail box, as there is no source shape to fit.
        EXPECT_EQ(imageSize(thumb), QSize(120, 90)) << name;
        QImageReader reader(thumb);
        // Makes the reader ignore the suffix; going by the name would not show what the file
        // really holds.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QFileInfo(thumb).suffix() == "png" ? "png" : "jpeg") << name;
    }
    // The photos are still published byte for byte, so a browser that knows the format can show
    // them.
    for (const char* name : {"broken.jpg", "anim.gif", "notes.jpeg"})
        EXPECT_EQ(readFile(run.out + "Photos/photo_" + name), "definitely not a picture");
    EXPECT_TRUE(run.page("Index1.html").contains("thumb_anim.gif.png\""));
    // Page 1 belongs to broken.jpg. Its size is unknown, so width and height are left empty around
    // the x instead of being shown as 0 or -1.
    EXPECT_TRUE(run.page("details-1.html").contains("size=x "));
    // The index does know a size, that of the placeholder.
    EXPECT_TRUE(run.page("Index1.html").contains("thumb_broken.jpg\" width=\"120\" height=\"90\""));
}

TEST(WebAlbumGenerator, TemplatesThatCannotPlacePicturesAreRefusedFirst) {
    // A picture page that is in order, so that in most cases the index part alone is the reason
    // for the refusal.
    const QString picture = QStringLiteral("<P><Header>h</Header><Image>i</Image></P>");
    // Each message is a fragment that must appear in the error. This ties a case to its own check:
    // being refused for another reason fails the test.
    const struct {
        QString index;
        QString picturePage;
        const char* message;
    } cases[] = {
        {"<I><Header>h</Header></I>", picture, "no \"Image\" cell"},
        {"<I><ImageRow><Cell>x</Cell></ImageRow><ImageRow><Image>i</Image></ImageRow></I>", picture,
         "first \"ImageRow\""},
        {"<I MaxRows=\"0\"><ImageRow><Image>i</Image></ImageRow></I>", picture, "MaxRows"},
        {"<I MaxRows=\"four\"><ImageRow><Image>i</Image></ImageRow></I>", picture,
         "'four' is not a valid integer value"},
        {"<I DefaultThumbWidth=\"0\"><ImageRow><Image>i</Image></ImageRow></I>", picture,
         "thumbnail size"},
        {"<I ThumbDensity=\"0\"><ImageRow><Image>i</Image></ImageRow></I>", picture,
         "\"ThumbDensity\" must be"},
        {"<I ThumbDensity=\"5\"><ImageRow><Image>i</Image></ImageRow></I>", picture,
         "\"ThumbDensity\" must be"},
        {"<I><ImageRow><Image>i</Image></ImageRow></I>", "<P><Header/></P>", "is empty"},
        {"<I><ImageRow><Image>i</Image></ImageRow><Nav><a><b>x</b></a></Nav></I>", picture,
         "single text"},
        {"<I><ImageRow><Image>i</Image></ImageRow></I>", "", "picture page definition"},
    };
    const QString dir = makeTempDir(QStringLiteral("refused"));
    const TImagesList pictures = makePictures(dir + "/src", 2);
    for (const auto& c : cases) {
        // A new folder per case, so no template file of an earlier case is around.
        const QString folder = makeTempDir(QStringLiteral("tmpl"));
        const QString file =
            writeTemplateFile(folder, "t.neotmpl", templateBody(c.index, c.picturePage));
        // The template is read and the album generated inside generate(), so it does not matter
        // here which of the two steps throws. Reaching ADD_FAILURE means that neither did.
        try {
            const Output run = generate(file, pictures);
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.what();
        }
    }
    // An "Invalid Template" entry cannot generate either, and nothing is written for it.
    const QString folder = makeTempDir(QStringLiteral("invalid"));
    writeFile(folder + "/t.neotmpl", "<Template><D>x</D><I/><P/></Template>");
    // Both definitions of this template are empty elements.
    EXPECT_THROW(generate(folder + "/t.neotmpl", pictures), Exception);
}

// Output names are built from the names of the sources, so odd characters in a source name must
// neither lead out of the folder nor break a link.
TEST(WebAlbumGenerator, FileNamesStayInsideTheOutputFolderAndLinksResolve) {
    const QString dir = makeTempDir(QStringLiteral("names"));
    TImagesList pictures;
    // A space, # and % have a meaning in addresses; the dots and backslashes look like a way up,
    // though on Linux a backslash is an ordinary character of one file name; the braces look like
    // a place marker of the template.
    for (const char* name : {"a b#1%.png", "..png", "x\\..\\..\\evil.png", "{GalleryTitle}.png"}) {
        const QString path = makePicture(dir + "/src/" + QString::fromUtf8(name), QSize(20, 10));
        pictures.Add({path, {}, path, {}, {}, {}});
    }
    // Two sources with one file name share their output files; the later one wins.
    const QString later = makePicture(dir + "/other/a b#1%.png", QSize(10, 30));
    // The same file name from another folder, with another shape, so the size shows which source
    // ended up in the shared files.
    pictures.Add({later, {}, later, {}, {}, {}});
    // The album lies one level below this folder. A file that climbed out of the album would land
    // here, where the listing below finds it; generate() does not give access to that outer
    // folder.
    const QString outer = makeTempDir(QStringLiteral("outer"));
    const Output run = [&] {
        Output r;
        r.out = outer + "/album/";
        TSaveParameters parameters;
        parameters.Folder = r.out;
        GenerateWebAlbum(TTemplate(writeGridTemplate(dir + "/tmpl")), pictures, parameters, {});
        return r;
    }();
    for (const QString& file : filesBelow(outer))
        EXPECT_TRUE(file.startsWith(run.out)) << file.toStdString();
    EXPECT_EQ(imageSize(run.out + "ThumbNails/thumb_a b#1%.png"), QSize(10, 30));

    const QByteArray index = run.page("Index1.html");
    // In links a space becomes %20, # becomes %23 and % becomes %25, while the file on disk keeps
    // its plain name. The size is that of the later source.
    EXPECT_TRUE(index.contains("src=\"ThumbNails/thumb_a%20b%231%25.png\" width=\"10\" "
                               "height=\"30\""));
    // Browsers read a backslash in an address as a slash, so it has to be written as %5C.
    EXPECT_TRUE(index.contains("thumb_x%5C..%5C..%5Cevil.png"));
    // Encoded braces keep the file name from being replaced by the gallery's title.
    EXPECT_TRUE(index.contains("thumb_%7BGalleryTitle%7D.png"));
    // The prefix stands before the dots, so the result is an ordinary file name.
    EXPECT_TRUE(run.page("details-1.html").contains("photo=Photos/photo_..png"));
}

TEST(WebAlbumGenerator, TypedTextsStandAsTextInThePages) {
    const QString dir = makeTempDir(QStringLiteral("texts"));
    TImagesList pictures;
    const QString path = makePicture(dir + "/src/p.png", QSize(20, 10));
    // The caption holds characters special to HTML as well as a real marker. The marker must
    // appear as typed and not turn into the title.
    pictures.Add({path, {}, path, {}, {}, QStringLiteral("Tom & \"Jo\" <b>{GalleryTitle}</b>")});
    TSaveParameters parameters;
    parameters.Title = QStringLiteral("Sea <i>'n'</i> sand");
    // The footer contains its own marker, so replacing markers again in text already put in would
    // show up here.
    parameters.Footer = QStringLiteral("5 > 3 & {FooterText}");
    const Output run = generate(writeGridTemplate(dir + "/tmpl"), pictures, parameters);

    const QByteArray picture = run.page("details-0.html");
    const QByteArray index = run.page("Index1.html");
    // Braces come out as &#123; and &#125;, which a browser shows as braces but which no longer
    // form a marker. The file links in the last two cases must not be changed by this.
    const struct {
        QByteArray page;
        QByteArray text;
    } cases[] = {
        {picture, "caption=Tom &amp; &quot;Jo&quot; &lt;b&gt;&#123;GalleryTitle&#125;&lt;/b&gt; "},
        {picture, "<h1>Sea &lt;i&gt;&#39;n&#39;&lt;/i&gt; sand</h1>"},
        {picture, "<p>5 &gt; 3 &amp; &#123;FooterText&#125;</p>"},
        {index, "<h1>Sea &lt;i&gt;&#39;n&#39;&lt;/i&gt; sand</h1>"},
        {index, "<p>5 &gt; 3 &amp; &#123;FooterText&#125;</p>"},
        // Links keep their own form.
        {picture, "photo=Photos/photo_p.png "},
        {index, "src=\"ThumbNails/thumb_p.png\""},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.page.contains(c.text)) << c.text.toStdString();
    // The texts are the source of such tags here, so one found in a page means a text was taken as
    // markup.
    for (const QByteArray& page : {picture, index})
        EXPECT_FALSE(page.contains("<b>") || page.contains("<i>")) << page.toStdString();
}

// The output folder may never be the template's folder or lie inside it: each template file
// would be copied over itself. The run is refused before anything is written.
TEST(WebAlbumGenerator, OutputInsideTheTemplateFolderIsRefused) {
    const QString dir = makeTempDir(QStringLiteral("self"));
    const QString tmplFile = writeGridTemplate(dir + "/tmpl");
    writeFile(dir + "/tmpl/style.css", "body{}");
    // Through this link the output lies in the template folder although its path does not begin
    // with that folder's path.
    ASSERT_TRUE(QFile::link(dir + "/tmpl", dir + "/linked"));
    const TImagesList pictures = makePictures(dir + "/src", 2);
    const QByteArray templateBytes = readFile(tmplFile);
    // Different spellings of the same mistake: the folder itself with and without a slash, a
    // subfolder that does not exist yet, a path that leads back by "..", and the way through the
    // link.
    for (const char* out : {"/tmpl", "/tmpl/", "/tmpl/site/", "/tmpl/./site/../", "/linked/site"}) {
        SCOPED_TRACE(out);
        TSaveParameters parameters;
        parameters.Folder = dir + QString::fromUtf8(out);
        try {
            GenerateWebAlbum(TTemplate(tmplFile), pictures, parameters, {});
            ADD_FAILURE() << "not refused";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("template folder"))) << e.what();
        }
        // The exact listing also shows that no empty "site" folder was created before the refusal.
        EXPECT_EQ(QDir(dir + "/tmpl").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("grid.neotmpl"), QStringLiteral("style.css")}));
        EXPECT_EQ(readFile(tmplFile), templateBytes);
    }
    // A sibling whose name merely starts like the template folder's is fine.
    TSaveParameters parameters;
    // Comparing the start of the paths without a separator would refuse this one too, as
    // "/tmpl-site" begins with "/tmpl".
    parameters.Folder = dir + "/tmpl-site/";
    EXPECT_NO_THROW(GenerateWebAlbum(TTemplate(tmplFile), pictures, parameters, {}));
}

// Links in a template folder are skipped: a downloaded template must not publish the user's
// own files.
TEST(WebAlbumGenerator, LinksInTheTemplateFolderAreNotCopied) {
    const QString dir = makeTempDir(QStringLiteral("links"));
    const QString tmpl = writeGridTemplate(dir + "/tmpl");
    writeFile(dir + "/tmpl/style.css", "body{}");
    const QString secret = writeFile(dir + "/home/.ssh/id_rsa", "private key");
    // One link to a file and, below, one to a whole folder, as the two could be handled by
    // different parts of a copy.
    ASSERT_TRUE(QFile::link(secret, dir + "/tmpl/logo.png"));
    ASSERT_TRUE(QFile::link(dir + "/home/.ssh", dir + "/tmpl/icons"));
    const Output run = generate(tmpl, makePictures(dir + "/src", 1));
    // The plain file beside the links must still arrive, so skipping the entire folder would not
    // pass.
    EXPECT_EQ(readFile(run.out + "style.css"), "body{}");
    EXPECT_FALSE(QFileInfo::exists(run.out + "logo.png"));
    EXPECT_FALSE(QFileInfo::exists(run.out + "icons"));
    // Looks at contents rather than names, so the key would also be found if it had been copied
    // under another name or into a subfolder.
    for (const QString& file : filesBelow(run.out))
        EXPECT_NE(readFile(file), "private key") << file.toStdString();
}

// Only regular files of a template folder are copied: a FIFO would make the copy wait for a
// writer forever and a socket or device has no contents to publish.
TEST(WebAlbumGenerator, SpecialFilesInTheTemplateFolderAreSkipped) {
    const QString dir = makeTempDir(QStringLiteral("special"));
    const QString tmpl = writeGridTemplate(dir + "/tmpl");
    writeFile(dir + "/tmpl/style.css", "body{}");
    // The pipe and the socket have names like ordinary web files, so they must be told apart by
    // their type and not by suffix.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir + "/tmpl/pipe.css").constData(), 0600), 0);
    // The server has to stay alive during the run, because its socket file is removed when it
    // closes.
    QLocalServer socket;
    ASSERT_TRUE(socket.listen(dir + "/tmpl/socket.js"));
    const Output run = generate(tmpl, makePictures(dir + "/src", 1));
    EXPECT_EQ(readFile(run.out + "style.css"), "body{}");
    EXPECT_FALSE(QFileInfo::exists(run.out + "pipe.css"));
    EXPECT_FALSE(QFileInfo::exists(run.out + "socket.js"));
}

// A template file whose name is not UTF-8 is published under the same bytes, not left out.
TEST(WebAlbumGenerator, TemplateFilesNamedInOtherEncodingsAreCopied) {
    const QString dir = makeTempDir(QStringLiteral("bytes"));
    const QString tmpl = writeGridTemplate(dir + "/tmpl");
    // The byte e9 followed by a dot is not valid UTF-8, so this name cannot pass through a QString
    // and back unchanged.
    const QByteArray name = "caf\xe9.css";
    const QString plain = writeFile(dir + "/tmpl/plain.css", "p{}");
    // The file is therefore made under a plain name first and renamed with raw bytes.
    ASSERT_EQ(::rename(QFile::encodeName(plain).constData(),
                       (QFile::encodeName(dir) + "/tmpl/" + name).constData()),
              0);
    const Output run = generate(tmpl, makePictures(dir + "/src", 1));
    QFile copied;
    // Opened by its bytes for the same reason. The descriptor is then handed to the QFile, and
    // AutoCloseHandle makes that object close it.
    const int fd = ::open((QFile::encodeName(run.out) + name).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(copied.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(copied.readAll(), "p{}");
}

// A picture so long and thin that its fitted short side would be 0 still gets its thumbnail
// and photo, and the run goes on to the pictures after it.
TEST(WebAlbumGenerator, ExtremeAspectRatiosKeepOnePixel) {
    // The last picture is an ordinary one; its thumbnail shows that the run did not stop at the
    // thin ones.
    const QString dir = makeTempDir(QStringLiteral("thin"));
    TImagesList pictures;
    for (const auto& [name, size] :
         {std::pair{"wide.png", QSize(2000, 10)}, std::pair{"tall.png", QSize(10, 2000)},
          std::pair{"after.png", QSize(40, 30)}}) {
        const QString path = makePicture(dir + "/src/" + QString::fromUtf8(name), size);
        pictures.Add({path, {}, path, {}, {}, {}});
    }
    TSaveParameters parameters;
    parameters.ResizePhotos = true;
    parameters.KeepProportions = true;
    parameters.Width = 640;
    parameters.Height = 480;
    const Output run = generate(writeGridTemplate(dir + "/tmpl"), pictures, parameters);
    // The short side would be 10 * 120 / 2000 = 0.6, cut to 0, and is raised to 1. For the tall
    // picture it is 10 * 90 / 2000 = 0.45, with the same result.
    EXPECT_EQ(imageSize(run.out + "ThumbNails/thumb_wide.png"), QSize(120, 1));
    EXPECT_EQ(imageSize(run.out + "ThumbNails/thumb_tall.png"), QSize(1, 90));
    // In the larger box of 640x480 the short sides stay above 0 by themselves: 10 * 640 / 2000 =
    // 3.2 gives 3, and 10 * 480 / 2000 = 2.4 gives 2.
    EXPECT_EQ(imageSize(run.out + "Photos/photo_wide.png"), QSize(640, 3));
    EXPECT_EQ(imageSize(run.out + "Photos/photo_tall.png"), QSize(2, 480));
    EXPECT_EQ(imageSize(run.out + "ThumbNails/thumb_after.png"), QSize(40, 30));
}

// Published pages carry only links relative to the output folder, with '/' (also where a
// template wrote '\'), and the home page address is escaped like every other text.
TEST(WebAlbumGenerator, LinksAreRelativeWithSlashesAndEscaped) {
    const QString dir = makeTempDir(QStringLiteral("rel"));
    // Covers the link markers of a picture page, a backslash in a link and in a picture's source,
    // and one in running text, which is not a link and has to stay.
    const QString picture = QStringLiteral(
        "<PicturePage><Image><![CDATA[<a href=\"{ImageURL}\">x</a> <a href=\"{GalleryURL}\">g</a> "
        "<a href=\"{HomePage}\">home</a> <img src=\"{ImageFileName}\"> "
        "<a href='Photos\\{ImagePageFileName}'>old</a> <img src=\"images\\logo.png\"> "
        "text\\stays]]></Image></PicturePage>");
    const QString index = QStringLiteral(
        "<IndexPage><Header><![CDATA[<a href=\"{GalleryURL}\">g</a>]]></Header>"
        "<ImageRow><Image><![CDATA[<a href=\"{ImageUrl}\"><img src=\"{ImageThumbFileName}\">"
        "</a>]]></Image></ImageRow></IndexPage>");
    const QString tmpl =
        writeTemplateFile(dir + "/tmpl", QStringLiteral("t.neotmpl"), templateBody(index, picture));
    TImagesList pictures;
    const QString local = makePicture(dir + "/src/p.png", QSize(20, 10));
    pictures.Add({local, {}, local, {}, {}, {}});
    // The same picture with an outside address: its page links there instead of to the published
    // photo, and the & in it is escaped.
    pictures.Add({local, {}, QStringLiteral("https://example.org/a?b=1&c=2"), {}, {}, {}});
    TSaveParameters parameters;
    // The quote would end the attribute and let the script in if the address were put into the
    // page as it is.
    parameters.HomePage = QStringLiteral("http://home.example/\"><script>x</script>");
    const Output run = generate(tmpl, pictures, parameters);

    const QByteArray first = run.page("details-0.html");
    const QByteArray second = run.page("details-1.html");
    const QByteArray indexPage = run.page("Index1.html");
    const struct {
        QByteArray page;
        QByteArray text;
    } cases[] = {
        {first, "<a href=\"Photos/photo_p.png\">x</a>"},
        {first, "<a href=\"Index1.html\">g</a>"},
        {first, "<a href=\"http://home.example/&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">home"},
        {first, "<img src=\"Photos/photo_p.png\">"},
        {first, "<a href='Photos/details-0.html'>old</a>"},
        {first, "<img src=\"images/logo.png\">"},
        {first, "text\\stays"},
        {second, "<a href=\"https://example.org/a?b=1&amp;c=2\">x</a>"},
        {indexPage, "<a href=\"Index1.html\">g</a>"},
        {indexPage, "<a href=\"Photos/photo_p.png\"><img src=\"ThumbNails/thumb_p.png\">"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.page.contains(c.text)) << c.text.toStdString() << "\n"
                                             << c.page.toStdString();
    // The sources lie below dir, so its path in a page would mean that a local path was published.
    for (const QByteArray& page : {first, second, indexPage})
        EXPECT_FALSE(page.contains(dir.toUtf8())) << page.toStdString();
}

// Every page knows which index page holds it: index pages say "page p of P", picture pages name
// their own index page, the next photo, and a text that stands for the picture.
TEST(WebAlbumGenerator, PagesKnowTheirIndexPageAndAltTexts) {
    // Three pictures in a row and two rows give 6 on a page. Thirteen pictures therefore need 3
    // index pages: 0 to 5, 6 to 11, and 12 alone.
    const QString index = QStringLiteral(
        "<IndexPage MaxRows=\"2\"><Header><![CDATA[page {IndexPageNum} of {IndexPageMax}]]>"
        "</Header><ImageRow><Image><![CDATA[[{ImagePageFileName} alt={ImageAltText}]]]></Image>"
        "<Image><![CDATA[[{ImagePageFileName} alt={ImageAltText}]]]></Image>"
        "<Image><![CDATA[[{ImagePageFileName} alt={ImageAltText}]]]></Image></ImageRow>"
        "</IndexPage>");
    // The bar marks the end of the picture part, so the comparison below can tell an empty
    // {Preload} from a missing one.
    const QString picture =
        QStringLiteral("<PicturePage><Image><![CDATA[back={ImageIndexPageFileName} "
                       "page={IndexPageNum}/{IndexPageMax} alt={ImageAltText} {Preload}|]]></Image>"
                       "<Preload><![CDATA[next={NextImageFileName}]]></Preload></PicturePage>");
    const QString dir = makeTempDir(QStringLiteral("pagenum"));
    const QString tmpl =
        writeTemplateFile(dir + "/tmpl", QStringLiteral("t.neotmpl"), templateBody(index, picture));
    TImagesList pictures = makePictures(dir + "/src", 13);
    // An empty caption and one of blanks are both treated as no caption, and the text is then made
    // from the picture's place and the album's title.
    for (const auto& [i, caption] :
         {std::pair{5, ""}, std::pair{6, "  "}, std::pair{12, "Tom & Jo"}}) {
        TImageTemplate record = *pictures.Get(i);
        record.Caption = QString::fromUtf8(caption);
        pictures.Put(i, record);
    }
    TSaveParameters parameters;
    parameters.Title = QStringLiteral("Sea <&> sand");
    const Output run = generate(tmpl, pictures, parameters);

    // Pictures 5 and 6 lie on both sides of a page break, as do 11 and 12. The made-up text counts
    // from 1, so picture 5 is "Photo 6 of 13"; the three escaped bytes in it are a dash in UTF-8.
    const struct {
        int picture;
        int indexPage;
        QByteArray alt;
    } cases[] = {
        {0, 1, "Caption 0"},
        {5, 1, "Photo 6 of 13 \xe2\x80\x93 Sea &lt;&amp;&gt; sand"},
        {6, 2, "Photo 7 of 13 \xe2\x80\x93 Sea &lt;&amp;&gt; sand"},
        {11, 2, "Caption 11"},
        {12, 3, "Tom &amp; Jo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const QByteArray page = run.page(QStringLiteral("details-%1.html").arg(c.picture));
        // Picture 5 expects photo_p06.jpg, with the number filled up to two digits. The last
        // picture has no next one, so the whole preload fragment is dropped and just the blank
        // before the bar is left.
        const QByteArray next =
            c.picture < 12 ? " next=Photos/photo_p" +
                                 QByteArray::number(c.picture + 1).rightJustified(2, '0') + ".jpg|"
                           : " |";
        // The entire page is compared, so any extra or missing text fails, not just a wrong value.
        EXPECT_EQ(page, "back=Index" + QByteArray::number(c.indexPage) + ".html page=" +
                            QByteArray::number(c.indexPage) + "/3 alt=" + c.alt + next + "\r\n");
        // The index page must carry the same text for the picture as its own page does.
        EXPECT_TRUE(run.page(QStringLiteral("Index%1.html").arg(c.indexPage))
                        .contains(QStringLiteral("[details-%1.html alt=").arg(c.picture).toUtf8() +
                                  c.alt + "]"));
    }
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(run.page(QStringLiteral("Index%1.html").arg(p))
                        .startsWith(QStringLiteral("page %1 of 3\r\n").arg(p).toUtf8()));
}

// "ThumbDensity" asks for thumbnail files that many times the box, never enlarged, while the
// pages keep the box's sizes, so the browser shows them sharp on high-density screens.
TEST(WebAlbumGenerator, DenseThumbnailsKeepTheirBoxOnThePage) {
    // With density 2 the file may be as large as 240x180 while the page keeps to 120x90. 300x400
    // gives a file of 135x180, shown as 67x90. 180x90 is too small for the double size and keeps
    // its pixels, but is still shown as 120x60.
    const struct {
        QSize source;
        QSize file;
        QSize shown;
    } cases[] = {
        {{400, 300}, {240, 180}, {120, 90}},
        {{300, 400}, {135, 180}, {67, 90}},
        {{180, 90}, {180, 90}, {120, 60}},
        {{100, 50}, {100, 50}, {100, 50}},
    };
    const QString dir = makeTempDir(QStringLiteral("dense"));
    const QString index = QStringLiteral(
        "<IndexPage ThumbDensity=\"2\"><ImageRow><Image><![CDATA[<img src=\"{ImageThumbFileName}\" "
        "width=\"{ThumbWidth}\" height=\"{ThumbHeight}\">]]></Image></ImageRow></IndexPage>");
    const QString tmpl = writeTemplateFile(
        dir + "/tmpl", QStringLiteral("t.neotmpl"),
        templateBody(index, QStringLiteral("<PicturePage><Image>x</Image></PicturePage>")));
    TImagesList pictures;
    for (const auto& c : cases) {
        // The source's size is part of its name, which lets a case find its own thumbnail below.
        const QString path = makePicture(QStringLiteral("%1/src/p%2x%3.png")
                                             .arg(dir)
                                             .arg(c.source.width())
                                             .arg(c.source.height()),
                                         c.source);
        pictures.Add({path, {}, path, {}, {}, {}});
    }
    // Both rounds write into one fixed folder, which is why generate() is not used. In the second
    // round thumbnails larger than the box are already there, and the page must still give the
    // box's sizes, not those of the files.
    for (int round = 0; round < 2; ++round) { // the second run keeps the files it made
        SCOPED_TRACE(round);
        const Output run = [&] {
            Output r;
            r.out = dir + "/out/";
            TSaveParameters parameters;
            parameters.Folder = r.out;
            GenerateWebAlbum(TTemplate(tmpl), pictures, parameters, {});
            return r;
        }();
        for (const auto& c : cases) {
            const QString name =
                QStringLiteral("p%1x%2.png").arg(c.source.width()).arg(c.source.height());
            EXPECT_EQ(imageSize(run.out + "ThumbNails/thumb_" + name), c.file)
                << name.toStdString();
            // File name and sizes are searched as one piece, so the size of another picture cannot
            // satisfy the check.
            EXPECT_TRUE(run.page("Index1.html")
                            .contains(QStringLiteral("thumb_%1\" width=\"%2\" height=\"%3\"")
                                          .arg(name)
                                          .arg(c.shown.width())
                                          .arg(c.shown.height())
                                          .toUtf8()))
                << name.toStdString();
        }
    }
}

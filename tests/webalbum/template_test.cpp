// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/exception.h"
#include "tests/support/test_env.h"
#include "tests/webalbum/webalbum_fixture.h"
#include "webalbum/album_templates.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quillo;
using namespace quillo::test;

namespace {
// This text has no XML declaration. writeTemplateFile adds one, while writing it with writeFile
// gives the bare form that DocumentShape needs.
const QString Minimal = templateBody(QStringLiteral("<I/>"), QStringLiteral("<P/>"),
                                     QStringLiteral("Name=\"N\" Creator=\"C\""));
} // namespace

TEST(AlbumTemplates, OneTemplatePerSubfolderWithATemplateFile) {
    const QString root = makeTempDir(QStringLiteral("templates"));
    writeTemplateFile(root + "/A", "a.neotmpl", Minimal);
    writeFile(root + "/B/readme.txt", "not a template");
    writeTemplateFile(root + "/C", "one.neotmpl", Minimal);
    writeTemplateFile(root + "/C", "two.neotmpl", Minimal);
    writeTemplateFile(root + "/C/deeper", "three.neotmpl", Minimal); // not searched
    writeTemplateFile(root, "lying-in-root.neotmpl", Minimal);       // not a template

    TAlbumTemplates catalogue;
    catalogue.LoadFromFolder(root); // no trailing separator: one is added
    ASSERT_EQ(catalogue.Count(), 2);
    catalogue.LoadFromFolder(root + "/");
    ASSERT_EQ(catalogue.Count(), 2) << "a reload replaces the catalogue";

    QStringList folders;
    for (int i = 0; i < catalogue.Count(); ++i)
        folders << QDir(catalogue.GetTemplate(i)->Folder).dirName();
    // Sorted because the order of the catalogue is not part of what is tested.
    folders.sort();
    EXPECT_EQ(folders, (QStringList{"A", "C"}));
    // Folder C has two template files and gives one entry. Which of the two is chosen is left
    // open.
    for (int i = 0; i < 2; ++i) {
        const QString file = QFileInfo(catalogue.GetTemplate(i)->FileName).fileName();
        EXPECT_TRUE(file == "a.neotmpl" || file == "one.neotmpl" || file == "two.neotmpl");
    }
    // An index outside the range gives a null pointer, so callers can test the result instead of
    // the count.
    EXPECT_EQ(catalogue.GetTemplate(2), nullptr);
    EXPECT_EQ(catalogue.GetTemplate(-1), nullptr);

    // A missing folder empties the catalogue without an exception.
    catalogue.LoadFromFolder(root + "/missing");
    EXPECT_EQ(catalogue.Count(), 0);
}

TEST(AlbumTemplates, HeaderFields) {
    const QString dir = makeTempDir(QStringLiteral("header"));
    const QString file = writeTemplateFile(
        dir, "t.neotmpl",
        templateBody("<I/>", "<P/>",
                     "Name=\"Blue\" PreviewImage=\"preview.png\" CreatorLogo=\"logo.png\" "
                     "CreatorUrl=\"https://example.org/\""));
    // Picture names are joined to the template's folder, whose path ends with a slash, and
    // addresses are taken as written. The two picture files do not exist here, so reading a
    // template does not depend on them.
    const TTemplate t(file);
    EXPECT_EQ(t.FileName, file);
    EXPECT_EQ(t.Folder, dir + "/");
    EXPECT_EQ(t.Name, "Blue");
    EXPECT_EQ(t.Creator, QString()) << "an absent attribute leaves the field empty";
    EXPECT_EQ(t.PreviewImage, dir + "/preview.png");
    EXPECT_EQ(t.CreatorLogo, dir + "/logo.png");
    EXPECT_EQ(t.CreatorURL, "https://example.org/");
    EXPECT_EQ(t.Description, QStringList{"Test template"});
    EXPECT_TRUE(t.IsValid());

    // The other spelling of the address is read as well.
    const TTemplate upper(writeTemplateFile(
        dir, "u.neotmpl", templateBody("<I/>", "<P/>", "CreatorURL=\"https://example.com/\"")));
    EXPECT_EQ(upper.CreatorURL, "https://example.com/");
}

TEST(AlbumTemplates, DocumentShape) {
    const QString dir = makeTempDir(QStringLiteral("shape"));
    // The template element alone, without an XML declaration before it.
    writeFile(dir + "/bare.neotmpl", Minimal.toUtf8());
    // The template element is expected after another top-level node. Here it is the first node, so
    // the fields get a marker text and nothing is thrown.
    const TTemplate bare(dir + "/bare.neotmpl");
    EXPECT_FALSE(bare.IsValid());
    for (const QString& field :
         {bare.Name, bare.Creator, bare.PreviewImage, bare.CreatorLogo, bare.CreatorURL})
        EXPECT_EQ(field, "Invalid Template");
    EXPECT_EQ(bare.Description, QStringList{"Invalid Template"});

    // A top-level comment counts as a node; comments inside the template are ignored.
    writeFile(dir + "/commented.neotmpl",
              "<!-- made by hand -->\n<Template Name=\"X\"><!-- first -->"
              "<Description><![CDATA[Hello <b>you</b>]]></Description><I/><P/></Template>");
    // The comment before the element takes the place of the XML declaration, so this file is
    // accepted. The CDATA section counts as the description's single text, and its tags are kept
    // as characters.
    const TTemplate commented(dir + "/commented.neotmpl");
    EXPECT_EQ(commented.Name, "X");
    EXPECT_EQ(commented.Description, QStringList{"Hello <b>you</b>"});
}

TEST(AlbumTemplates, ReaderErrorsStopTheCatalogue) {
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?><Template><Description>x</Template>", "mismatch"},
        {"<?xml version=\"1.0\"?><Template Name=\"x\"/>", "no description"},
        {"<?xml version=\"1.0\"?><Template><Description><b>x</b>y</Description></Template>",
         "single text"},
        // Entities need a document type declaration, which then stands where the template
        // element should: the message says so instead of "no description".
        {"<?xml version=\"1.0\"?><!DOCTYPE T [<!ENTITY e \"x\">]><Template "
         "Name=\"x\"><Description>&e;</Description></Template>",
         "document type declaration"},
    };
    for (const auto& c : cases) {
        const QString dir = makeTempDir(QStringLiteral("broken"));
        writeFile(dir + "/t.neotmpl", c.body);
        try {
            TTemplate t(dir + "/t.neotmpl");
            ADD_FAILURE() << c.body;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(c.message, Qt::CaseInsensitive)) << e.what();
        }
    }
    // The failing template ends loading; those read before it stay.
    const QString root = makeTempDir(QStringLiteral("partial"));
    writeTemplateFile(root + "/good", "g.neotmpl", Minimal);
    writeFile(root + "/good-too/x.neotmpl", cases[0].body);
    TAlbumTemplates catalogue;
    catalogue.LoadTemplateFolder(root + "/good");
    EXPECT_THROW(catalogue.LoadTemplateFolder(root + "/good-too"), Exception);
    EXPECT_EQ(catalogue.Count(), 1);
}

// Only a regular file is a template file: a FIFO so named is passed over without being opened
// (opening it would wait for a writer forever), and one too large to be a template is refused
// with a message that says so.
TEST(AlbumTemplates, OnlyRegularFilesOfASaneSizeAreRead) {
    const QString root = makeTempDir(QStringLiteral("special"));
    QDir().mkpath(root + "/fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(root + "/fifo/a.neotmpl").constData(), 0600), 0);
    TAlbumTemplates catalogue;
    catalogue.LoadFromFolder(root);
    EXPECT_EQ(catalogue.Count(), 0);
    EXPECT_THROW(TTemplate(root + "/fifo/a.neotmpl"), Exception);

    QByteArray huge = Minimal.toUtf8();
    huge.insert(huge.indexOf("<I/>"), QByteArray(TTemplate::MaxTemplateFileBytes, ' '));
    const QString big = writeFile(root + "/big/t.neotmpl", huge);
    try {
        TTemplate t(big);
        ADD_FAILURE() << "a template of " << huge.size() << " bytes was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains("too large")) << e.what();
    }
}

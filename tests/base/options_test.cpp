// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/exception.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "base/reg_file.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace quillo;

namespace {

// Runs an option store, TOptions, against a registry text file and checks what it reads, reports
// and writes. storeFile prepares the file, makeStore builds a store on it with the defaults
// registered, and the tests then call Load, change values through Option, call Save and parse the
// file afresh with RegFile. A store can also write when it goes out of scope, so a test that wants
// no such write calls Discard first, which leaves the values readable. Tests that check the write
// at scope end put the store in an inner block and read the file after it.
const QString kKey = QStringLiteral("\\Software\\Tansywheel\\Quillo\\1.1\\Settings");
// The key starts with a backslash, so plain joining gives the full name as it stands between
// brackets in the file. kKey has to stay defined first, because both are initialised in order of
// definition.
const QString kSection = QStringLiteral("HKEY_CURRENT_USER") + kKey;

// The store comes back holding defaults only; a test that needs the file's values calls Load
// itself.
std::unique_ptr<TOptions> makeStore(const QString& file) {
    auto store = std::make_unique<TOptions>(QStringLiteral("HKEY_CURRENT_USER"), kKey, file);
    RegisterDefaults(*store);
    return store;
}

// With an empty body only the path is returned and no file is made, so a test can tell whether the
// store created it. Otherwise the body follows the header and the section line, and each of its
// lines must bring its own newline.
QString storeFile(const QByteArray& body = {}) {
    const QString file = test::makeTempDir(QStringLiteral("opt")) + QStringLiteral("/user.reg");
    if (!body.isEmpty())
        test::writeFile(file, "Windows Registry Editor Version 5.00\n\n[" + kSection.toUtf8() +
                                  "]\n" + body);
    return file;
}

// Turns a throw into text that can be compared. The marker returned when nothing is thrown matches
// no expected message, so a missing throw fails the comparison. Exceptions of other types pass
// through to the test framework.
QString thrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("<nothing thrown>");
}

// Parses the file into a new object, so the checks see what is on disk and not what a store
// remembers. The check is a non-fatal one because the fatal ASSERT forms need a function that
// returns void.
RegFile readBack(const QString& file) {
    RegFile reg;
    EXPECT_TRUE(reg.load(file));
    return reg;
}

} // namespace

// The table is in registration order: row i must describe Item(i), with the name in exactly this
// spelling. For a string row the intDefault is unused and the expected default is an empty string.
// Adding an option means adding a row at the right place and raising both counts of 33.
TEST(Options, FreshStoreHoldsEverySettingInOrder) {
    const struct {
        const char* name;
        bool isString;
        int intDefault;
    } table[] = {
        {"FirstLaunch", false, 1},
        {"DisplayQuickStart", false, 1},
        {"UseExternalEditor", false, 0},
        {"ExternalEditor", true, 0},
        {"ThumbSize", false, 2},
        {"DefaultEmailClient", false, 1},
        {"SMTPServer", true, 0},
        {"SenderEMail", true, 0},
        {"SMTPPort", false, 25},
        {"SMTPAuthentication", false, 0},
        {"SMTPUserName", true, 0},
        {"SMTPPassword", true, 0},
        {"SecureAuthentication", false, 1},
        {"ViewBrowser", false, 1},
        {"ViewStatusBar", false, 1},
        {"ViewToolbar", false, 1},
        {"ViewAlbumsHeight", false, 170},
        {"ViewAlbumViewerHeight", false, 240},
        {"ViewLeftPanelWidth", false, 205},
        {"MainWindowWidth", false, 776},
        {"MainWindowHeight", false, 560},
        {"MainWindowState", false, 0},
        {"ImageViewerWindowWidth", false, 614},
        {"ImageViewerWindowHeight", false, 413},
        {"ImageViewerWindowState", false, 0},
        {"EjectCD", false, 1},
        {"ClearCD", false, 0},
        {"BestFit", false, 1},
        {"ShowAlbumDescription", false, 0},
        {"UseThumbnailCache", false, 1},
        {"SMTPCAFile", true, 0},
        {"SlideshowInterval", false, 4},
        {"ImageViewerInfoPanel", false, 0},
    };
    auto store = makeStore(storeFile());
    // Fatal, because the loop below reads items up to index 32 and must not run on a shorter
    // store.
    ASSERT_EQ(store->Count(), 33);
    for (int i = 0; i < 33; ++i) {
        const TOption& o = store->Item(i);
        EXPECT_EQ(o.Name(), QLatin1String(table[i].name)) << i;
        if (table[i].isString) {
            EXPECT_EQ(o.OptionType(), TOptionType::otString) << table[i].name;
            EXPECT_EQ(o.AsString(), QString()) << table[i].name;
        } else {
            EXPECT_EQ(o.OptionType(), TOptionType::otInteger) << table[i].name;
            EXPECT_EQ(o.AsInteger(), table[i].intDefault) << table[i].name;
        }
    }
    store->Discard();
}

TEST(Options, LookupAndTypeErrors) {
    auto store = makeStore(storeFile());
    store->Discard();
    // Comparing addresses shows that both spellings lead to the same option object, not just to
    // equal values.
    EXPECT_EQ(&store->Option(QStringLiteral("thumbsize")),
              &store->Option(QStringLiteral("ThumbSize")));
    EXPECT_EQ(thrownText([&] { store->Option(QStringLiteral("Foo")); }),
              QStringLiteral("Option \"Foo\" is not found."));
    TOption& thumb = store->Option(QStringLiteral("ThumbSize"));
    TOption& server = store->Option(QStringLiteral("SMTPServer"));
    // An integer option refuses string access both ways. A string option refuses integer access
    // and also boolean access, as booleans are a view of integer options. Each call is wrapped in
    // a lambda so that it throws inside thrownText.
    for (const auto& wrong : std::vector<std::function<void()>>{
             [&] { thumb.AsString(); }, [&] { thumb.SetAsString(QStringLiteral("2")); },
             [&] { server.AsInteger(); }, [&] { server.AsBoolean(); },
             [&] { server.SetAsBoolean(true); }})
        EXPECT_EQ(thrownText(wrong), QStringLiteral("Wrong option type"));
    // A second registration of a name is never found.
    store->AddInteger(QStringLiteral("THUMBSIZE"), 9);
    // The default of 2 still answers. Had the later registration replaced it or been found first,
    // this would read 9.
    EXPECT_EQ(store->Option(QStringLiteral("ThumbSize")).AsInteger(), 2);
}

TEST(Options, LoadReadsKindsAndBooleansUseTheLowByte) {
    auto store = makeStore(storeFile("\"EjectCD\"=dword:00000100\n"
                                     "\"ClearCD\"=dword:00000101\n"
                                     "\"thumbsize\"=dword:00000000\n"
                                     "\"SMTPPort\"=dword:ffffffff\n"
                                     "\"SMTPServer\"=\"smtp.example.org\"\n"
                                     "\"ExternalEditor\"=hex(2):25,00,48,00,00,00\n"
                                     "\"SMTPUserName\"=hex(7):61,00,00,00,00,00\n"));
    store->Load();
    // Discard after Load stops later writes but does not undo the loaded values, which are checked
    // next.
    store->Discard();
    // 0x100 is 256, not zero, yet its low byte is 00 and it reads as false. 0x101 has the low byte
    // 01 and reads as true. A plain test against zero would get the first one wrong.
    EXPECT_FALSE(store->Option(QStringLiteral("EjectCD")).AsBoolean());
    EXPECT_TRUE(store->Option(QStringLiteral("ClearCD")).AsBoolean());
    // The file spells this name in lower case, so the value 0 in place of the default 2 shows that
    // loading ignores case too.
    EXPECT_EQ(store->Option(QStringLiteral("ThumbSize")).AsInteger(), 0);
    // The 32 bits are taken as a signed number, so ffffffff becomes -1.
    EXPECT_EQ(store->Option(QStringLiteral("SMTPPort")).AsInteger(), -1);
    EXPECT_EQ(store->Option(QStringLiteral("SMTPServer")).AsString(),
              QStringLiteral("smtp.example.org"));
    // Expandable and multiple strings are ignored.
    EXPECT_EQ(store->Option(QStringLiteral("ExternalEditor")).AsString(), QString());
    EXPECT_EQ(store->Option(QStringLiteral("SMTPUserName")).AsString(), QString());
}

// Each file has a good value, then one of the wrong kind, then another good value; this is also
// the order in which the options are registered. Load throws at the middle one, so the first is
// taken and the last is never reached.
TEST(Options, WrongKindStopsLoadAndLaterOptionsKeepDefaults) {
    const struct {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"string under an integer", "\"ThumbSize\"=\"2\"\n"},
        {"integer under a string", "\"ExternalEditor\"=dword:00000001\n"},
        {"binary", "\"ThumbSize\"=hex:02,00,00,00\n"},
    };
    for (const auto& c : cases) {
        auto store = makeStore(storeFile("\"DisplayQuickStart\"=dword:00000000\n" + c.line +
                                         "\"SMTPPort\"=dword:00000063\n"));
        // Load reports a bad kind with the same message as a wrong accessor call, and does not
        // convert: the string "2" is no substitute for the integer 2.
        EXPECT_EQ(thrownText([&] { store->Load(); }), QStringLiteral("Wrong option type"))
            << c.name;
        store->Discard();
        EXPECT_FALSE(store->Option(QStringLiteral("DisplayQuickStart")).AsBoolean()) << c.name;
        EXPECT_EQ(store->Option(QStringLiteral("ThumbSize")).AsInteger(), 2) << c.name;
        // The file holds 0x63, which is 99; the default 25 shows that loading had stopped before
        // this option.
        EXPECT_EQ(store->Option(QStringLiteral("SMTPPort")).AsInteger(), 25) << c.name;
    }
}

TEST(Options, ViewersAreNotifiedOnceWithLastChanged) {
    auto store = makeStore(storeFile());
    store->Discard();
    EXPECT_EQ(store->LastChanged(), QString());
    int first = 0, second = 0;
    // The handler changes another option while its own viewer is busy. Without the busy flag that
    // change would call the same handler again from inside itself.
    TOptionsViewer a([&](TOptionsViewer* sender) {
        ++first;
        EXPECT_TRUE(sender->Busy());
        // A change from inside the handler reaches the other viewer only.
        store->Option(QStringLiteral("ViewToolbar")).SetAsBoolean(false);
    });
    TOptionsViewer b([&](TOptionsViewer*) { ++second; });
    store->AddViewer(&a);
    // Adding a viewer twice has no effect: the single change below must raise first to 1, not 2.
    store->AddViewer(&a);
    store->AddViewer(&b);

    // Both calls set the value the option already has, an empty string and 2, so no viewer is
    // told.
    store->Option(QStringLiteral("SMTPServer")).SetAsString(QString());
    store->Option(QStringLiteral("ThumbSize")).SetAsInteger(2);
    EXPECT_EQ(first + second, 0);

    // A real change, from 2 to 0. The handler of a then turns ViewToolbar off, which is a second
    // change; a is skipped for it as busy, but b hears of both, giving counts of 1 and 2.
    store->Option(QStringLiteral("ThumbSize")).SetAsInteger(0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2); // ThumbSize, then ViewToolbar from a's handler
    EXPECT_FALSE(a.Busy());
    // The nested change was made after the one that started the round, so its name is the one that
    // remains.
    EXPECT_EQ(store->LastChanged(), QStringLiteral("ViewToolbar"));

    store->RemoveViewer(&a);
    // With a removed, nothing touches ViewToolbar any more: b is told once, and LastChanged names
    // the option set here.
    store->Option(QStringLiteral("ThumbSize")).SetAsInteger(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(store->LastChanged(), QStringLiteral("ThumbSize"));

    // The busy flag is cleared also when the handler raises.
    TOptionsViewer c([](TOptionsViewer*) { throw Exception(QStringLiteral("boom")); });
    store->AddViewer(&c);
    // The value must differ from the current 1, or c would not be called at all. The handler's
    // exception travels out through the setter to the caller.
    EXPECT_THROW(store->Option(QStringLiteral("ThumbSize")).SetAsInteger(0), Exception);
    EXPECT_FALSE(c.Busy());
}

TEST(Options, SaveWritesEveryValueAndFirstLaunchOnlyOnce) {
    const QString file = storeFile();
    {
        auto store = makeStore(file);
        store->Load();
        // There is no file yet, so the answer comes from the registered default of 1.
        EXPECT_TRUE(store->IsFirstLaunch());
        EXPECT_FALSE(QFileInfo::exists(file)); // Load alone writes nothing
        // Quotes and a backslash have to be escaped in the file, so this text also checks that
        // they survive the round trip.
        store->Option(QStringLiteral("SMTPServer")).SetAsString(QStringLiteral("a \"q\" \\ b"));
        store->Save();
        // Read while the store still exists: Save writes FirstLaunch as 1, and only the end of the
        // store's life turns it to 0, as the read after the block shows.
        const RegFile saved = readBack(file);
        const RegValue* first = saved.value(kSection, QStringLiteral("FirstLaunch"));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->toDWord(), 1u);
    }
    RegFile reg = readBack(file);
    // Fatal, since the lines below use the looked-up values directly.
    ASSERT_EQ(reg.values(kSection).size(),
              std::size_t(quillo::OptionKey::Count) + 1); // and FirstLaunch
    EXPECT_EQ(reg.value(kSection, QStringLiteral("FirstLaunch"))->toDWord(), 0u);
    EXPECT_EQ(reg.value(kSection, QStringLiteral("ThumbSize"))->type, int(regDWord));
    EXPECT_EQ(reg.value(kSection, QStringLiteral("MainWindowWidth"))->toDWord(), 776u);
    EXPECT_EQ(reg.value(kSection, QStringLiteral("SMTPServer"))->toString(),
              QStringLiteral("a \"q\" \\ b"));
    // The saved options include SMTPPassword, so neither the group nor other users may have read
    // permission.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    const QByteArray before = test::readFile(file);
    {
        // This store is neither saved nor discarded, so its end is an ordinary one. With
        // FirstLaunch already 0 it must leave the file the same byte for byte.
        auto store = makeStore(file);
        store->Load();
        EXPECT_FALSE(store->IsFirstLaunch());
        EXPECT_EQ(store->Option(QStringLiteral("SMTPServer")).AsString(),
                  QStringLiteral("a \"q\" \\ b"));
    }
    EXPECT_EQ(test::readFile(file), before); // no FirstLaunch write on later runs
}

TEST(Options, SaveKeepsForeignKeysAndReplacesOtherKinds) {
    const QString file = storeFile();
    // The file uses CRLF line ends and holds a comment, another program's key with a wrapped
    // binary value, an expandable string under one of the store's names, and a value the store has
    // no option for.
    test::writeFile(
        file, "Windows Registry Editor Version 5.00\r\n\r\n"
              "; kept\r\n"
              "[HKEY_CURRENT_USER\\Software\\Other\\App]\r\n"
              "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\r\n"
              "  14,15,16,17\r\n"
              "\r\n"
              "[" +
                  kSection.toUtf8() +
                  "]\r\n"
                  "\"ExternalEditor\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\r\n"
                  "\"Unrelated\"=\"stays\"\r\n");
    auto store = makeStore(file);
    store->Load();
    // An expandable string is passed over without an exception, unlike the kinds that stop a load,
    // and the default stays.
    EXPECT_EQ(store->Option(QStringLiteral("ExternalEditor")).AsString(), QString());
    store->Option(QStringLiteral("ExternalEditor")).SetAsString(QStringLiteral("/usr/bin/gimp"));
    store->Save();
    store->Discard();

    const QByteArray text = test::readFile(file);
    EXPECT_TRUE(text.contains("; kept"));
    // The line ends are plain LF after saving, so the kept parts are written anew and not copied
    // as raw bytes.
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\Other\\App]\n\"Blob\"=hex:00,01,"));
    EXPECT_TRUE(text.contains("\"ExternalEditor\"=\"/usr/bin/gimp\"\n")) << text.constData();
    RegFile reg = readBack(file);
    // The first line of the value has 20 bytes, 00 to 13 in hex, and the continuation has 4, so 24
    // shows that no part was lost. The name is looked up in another case than the file uses.
    EXPECT_EQ(
        reg.value(QStringLiteral("HKEY_CURRENT_USER\\Software\\Other\\App"), QStringLiteral("blob"))
            ->data.size(),
        24);
    EXPECT_EQ(reg.value(kSection, QStringLiteral("Unrelated"))->toString(),
              QStringLiteral("stays"));
    // Saving replaces the kind together with the text; an expandable kind left in place would be
    // ignored by the next Load.
    EXPECT_EQ(reg.value(kSection, QStringLiteral("ExternalEditor"))->type, int(regString));
}

TEST(Options, UnparsableFileIsKeptAsideBeforeTheFirstWrite) {
    const QString file = storeFile();
    test::writeFile(file, "this is not a registry file\n");
    auto store = makeStore(file);
    // Load does not throw on text it cannot parse. The damaged file must stay in place until
    // something is written.
    store->Load(); // shows defaults, touches nothing
    EXPECT_EQ(store->Option(QStringLiteral("ThumbSize")).AsInteger(), 2);
    EXPECT_EQ(test::readFile(file), QByteArray("this is not a registry file\n"));
    store->Save();
    store->Discard();

    // The name ends in a part that varies, hence the pattern. Exactly one match means the old
    // content was set aside once and not lost or copied again.
    const QStringList aside = QFileInfo(file).dir().entryList({QStringLiteral("user.reg.bad-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(test::readFile(QFileInfo(file).dir().filePath(aside[0])),
              QByteArray("this is not a registry file\n"));
    EXPECT_EQ(readBack(file).values(kSection).size(),
              std::size_t(quillo::OptionKey::Count) + 1); // and FirstLaunch
}

TEST(Options, DiscardedStoreWritesNothing) {
    const QString file = storeFile();
    {
        auto store = makeStore(file);
        // Discard has to hold for all three ways of writing: Save, SaveOption and the end of the
        // store at the closing brace.
        store->Discard();
        store->Save();
        store->SaveOption(QStringLiteral("ThumbSize"));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

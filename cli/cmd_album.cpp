// SPDX-License-Identifier: GPL-3.0-or-later
// Album commands of quillo-cli. They work on the same albums root as the desktop program
// (the documents folder + "My Albums/") and go through the same model operations, so every
// check and message is the program's own.
#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_creation.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/exception.h"
#include "cli/cli_albums.h"
#include "cli/command.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

namespace quillo::cli {

namespace {

// Carries out the album commands of quillo-cli. Each command is a CliCommand record that points to
// a run function, and the registrar array at the end makes the records known. A run function opens
// its own CliAlbums, calls the album model and returns the command's result as an int; refused
// input leaves as an exception. Commands on an existing album get it through find(), which rejects
// unreadable albums, except delete and repair, which look the title up themselves so that they can
// work on such an album.
QString dateText(TDateTime value) {
    return value == 0 ? QString() : DateTimeToQt(value).toString(Qt::ISODate);
}

TAlbumType typeArgument(const QString& text) {
    // The name is checked before the setter is called, so an unknown type never reaches the album.
    const std::optional<TAlbumType> type = AlbumTypeFromName(text);
    if (!type)
        throw Exception(QCoreApplication::translate("Cli", "Unknown album type \"%1\".").arg(text));
    return *type;
}

TDateTime dateArgument(const QString& text) {
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        // A bare day such as 2024-05-01 stands for its first moment in local time; startOfDay also
        // copes with days on which a clock change skips midnight.
        if (day.isValid()) when = day.startOfDay();
    }
    if (!when.isValid())
        throw Exception(QCoreApplication::translate("Cli", "Invalid date \"%1\".").arg(text));
    return DateTimeFromQt(when);
}

// Applies the options through the album's setters, in the order of the declaration.
void applyOptions(TAlbum& album, const CliArguments& args) {
    for (const CliOption& option : args.command().options) {
        const QString& name = option.Name;
        // An option given twice is applied twice, so its last value stays.
        for (const QString& value : args.values(name)) {
            // A name without a branch here is passed over silently, so an option added to the new
            // or set record needs its own branch.
            if (name == QLatin1String("title"))
                album.SetTitle(value);
            else if (name == QLatin1String("description"))
                album.SetDescription(value);
            else if (name == QLatin1String("keywords"))
                album.SetKeywords(value);
            else if (name == QLatin1String("type"))
                album.SetAlbumType(typeArgument(value));
            else if (name == QLatin1String("date"))
                album.SetDate(dateArgument(value));
        }
    }
}

// Declared ahead because the command records below take the addresses of these functions.
int runAlbums(const CliArguments& args);
int runShow(const CliArguments& args);
int runNew(const CliArguments& args);
int runAdd(const CliArguments& args);
int runSet(const CliArguments& args);
int runExport(const CliArguments& args);
int runImport(const CliArguments& args);
int runDelete(const CliArguments& args);
int runRepair(const CliArguments& args);
int runPicture(const CliArguments& args);

// Shared by new and set. Objects in one source file are initialised from top to bottom, so these
// must stay above the records that copy them.
const CliOption kDescription = CliOption::value("description", "T", "the album's description");
const CliOption kKeywords =
    CliOption::value("keywords", "K", "the album's keywords, separated by spaces");

const CliCommand AlbumsCommand{.name = "albums",
                               .summary = "List the album titles, one per line.",
                               .run = runAlbums,
                               .order = 10};
const CliCommand ShowCommand{.name = "show",
                             .arguments = "TITLE",
                             .summary = "Print an album's properties and those of its pictures.",
                             .run = runShow,
                             .order = 11};
const CliCommand NewCommand{
    .name = "new",
    .arguments = "TITLE",
    .summary = "Create an album.",
    .options = {kDescription, kKeywords,
                CliOption::value("type", "atPersonal|atFamily|atHoliday|atWork|atPrivate",
                                 "the album's type")},
    .run = runNew,
    .order = 12};
const CliCommand AddCommand{
    .name = "add",
    .arguments = "TITLE FILE|DIR...",
    .summary = "Copy pictures into an album (caption: the file name without extension); a folder "
               "gives the pictures of it and its subfolders, in name order with numbers by value.",
    .run = runAdd,
    .order = 13};
// applyOptions walks this option list, so its order is the order of the setters: title,
// description, keywords, type, date, however the user typed them.
const CliCommand SetCommand{
    .name = "set",
    .arguments = "TITLE",
    .summary = "Change an album's properties.",
    .options = {CliOption::value("title", "NEW", "the new title (renames the album's folder)"),
                kDescription, kKeywords, CliOption::value("type", "ID", "the album's type"),
                CliOption::value("date", "YYYY-MM-DD[THH:MM:SS]", "the album's date")},
    .run = runSet,
    .order = 14};
const CliCommand ExportCommand{.name = "export",
                               .arguments = "TITLE FILE.alb",
                               .summary = "Write an album archive.",
                               .run = runExport,
                               .order = 15};
const CliCommand ImportCommand{.name = "import",
                               .arguments = "FILE.alb",
                               .summary = "Import an album archive.",
                               .run = runImport,
                               .order = 16};
// Giving any one of these options turns the command from printing to setting; runPicture reads
// each of them by name.
const CliCommand PictureCommand{
    .name = "picture",
    .arguments = "TITLE INDEX",
    .summary = "Print the fields of picture INDEX (1 is the first) of an album; with options, set "
               "them, as the picture's properties dialog does.",
    .options = {CliOption::value("caption", "T", "the picture's caption (its name)"),
                CliOption::value("description", "T", "the picture's description"),
                CliOption::value("place", "P", "where the picture was taken"),
                CliOption::value("date", "YYYY-MM-DD[THH:MM:SS]", "when it was taken"),
                CliOption::value("keywords", "K", "the picture's keywords")},
    .run = runPicture,
    .order = 19};
const CliCommand DeleteCommand{.name = "delete",
                               .arguments = "TITLE",
                               .summary = "Delete an album with its folder and pictures.",
                               .run = runDelete,
                               .order = 17};

// Used by show with an indent and by picture without one. The caption is left to the callers,
// since show puts it on the numbered heading line.
void printPicture(const TAlbumImage& image, const QString& indent) {
    out(indent + QStringLiteral("File: %1").arg(oneLine(image.GetImageFileName())));
    // A date of 0 means none and leaves the text after the label empty.
    out(indent + QStringLiteral("Added: %1").arg(dateText(image.Added())));
    out(indent + QStringLiteral("Date: %1").arg(dateText(image.Date())));
    out(indent + QStringLiteral("Place: %1").arg(oneLine(image.Place())));
    out(indent + QStringLiteral("Keywords: %1").arg(oneLine(image.Keywords())));
    out(indent + QStringLiteral("Description: %1").arg(oneLine(image.Description())));
}

int runAlbums(const CliArguments&) {
    const CliAlbums albums;
    for (int i = 0; i < albums.all().Count(); ++i)
        out(oneLine(albums.all().Items(i)->Title()));
    // The titles come out first, so one unreadable album does not hide the rest; the summary then
    // goes through err and the result is 1.
    if (const QString failures = albums.failures(); !failures.isEmpty()) {
        err(failures);
        return 1;
    }
    return 0;
}

int runShow(const CliArguments& args) {
    const CliAlbums albums;
    // Throws for a missing or unreadable album before the first line is printed.
    const TAlbum& album = albums.find(args.at(0));
    out(QStringLiteral("Title: %1").arg(oneLine(album.Title())));
    out(QStringLiteral("Folder: %1").arg(oneLine(album.AlbumPath())));
    out(QStringLiteral("Type: %1").arg(AlbumTypeName(album.AlbumType())));
    out(QStringLiteral("Date: %1").arg(dateText(album.Date())));
    out(QStringLiteral("Description: %1").arg(oneLine(album.Description())));
    out(QStringLiteral("Keywords: %1").arg(oneLine(album.Keywords())));
    out(QStringLiteral("Pictures: %1").arg(album.Images().Count()));
    for (int i = 0; i < album.Images().Count(); ++i) {
        const TAlbumImage* image = album.Image(i);
        // Numbered from 1, so the number shown is the INDEX that the picture command takes.
        out(QStringLiteral("[%1] %2").arg(i + 1).arg(oneLine(image->Caption())));
        printPicture(*image, QStringLiteral("  "));
    }
    return 0;
}

int runNew(const CliArguments& args) {
    const CliAlbums albums;
    auto* album = new TAlbum(albums.all().RootPath());
    // Frees the album on every path that throws. The raw pointer stays usable until release()
    // hands the object to the collection.
    std::unique_ptr<TAlbum> owner(album);
    album->BeginUpdate();
    album->CreateNew(args.at(0));
    // Set up only after CreateNew has succeeded: if that throws, this function deletes no folder.
    // Being declared after owner, the guard runs first, while the album still exists.
    auto undo = qScopeGuard([&] { album->DeleteFolder(); }); // a refused value leaves no album
    applyOptions(*album, args);
    // From here on all options were accepted and the folder stays. EndUpdate follows only now, so
    // the update bracket stays open while values can still be refused.
    undo.dismiss();
    album->EndUpdate();
    // The collection gets the album last, so a refused option never leaves a half-made entry in
    // it.
    albums.all().Add(owner.release());
    return 0;
}

int runAdd(const CliArguments& args) {
    const CliAlbums albums;
    TAlbum& album = albums.find(args.at(0));
    QStringList failed;
    // Counts successes and failures together, for the report at the end.
    qsizetype tried = 0;
    // One bracket for the files; each folder is added under a bracket of its own.
    QStringList files;
    // Adds the files collected so far and empties the list, so it can run before each folder and
    // once more at the end. A file that cannot be added is noted and the others go on.
    const auto addFiles = [&] {
        if (files.isEmpty()) return;
        WithinUpdate(album, [&] {
            for (const QString& file : files)
                if (!album.AddImage(file, QFileInfo(file).completeBaseName())) failed.append(file);
        });
        tried += files.size();
        files.clear();
    };
    for (const QString& file : args.positional().mid(1)) {
        // A path that does not exist is not a folder either; it goes to the files and is reported
        // there when adding it fails.
        if (!QFileInfo(file).isDir()) {
            files << file;
            continue;
        }
        // Pending files go in before the folder, which keeps the order of the arguments: for
        // "a.jpg trip b.jpg" the album gets a.jpg, then the pictures of trip, then b.jpg.
        addFiles();
        const qsizetype failedBefore = failed.size();
        // The returned number is added to the pictures tried, and the next line adds the folder's
        // new failures. With 8 returned and 2 new entries in failed, tried grows by 10.
        tried += AddPicturesFromFolder(album, file, &failed); // as the desktop's folder flows do
        tried += failed.size() - failedBefore;
    }
    // Files after the last folder, or all of them when no folder was given, are still waiting
    // here.
    addFiles();
    CliFailures failures;
    for (const QString& file : failed) {
        QString message =
            QCoreApplication::translate("Cli", "Cannot copy \"%1\" into the album.").arg(file);
        QFile source(file); // the system's reason where the copy could not begin
        // Only the first failure gets a reason. The file is opened again just to obtain it; if
        // that works, the trouble was not in reading the source and the message stays as it is.
        if (failures.count() == 0 && !source.open(QIODevice::ReadOnly))
            message += QLatin1Char(' ') + source.errorString();
        failures.add(message);
    }
    return failures.report(tried, QStringLiteral("added"));
}

int runSet(const CliArguments& args) {
    const CliAlbums albums;
    // Without options nothing is changed and the command still succeeds.
    applyOptions(albums.find(args.at(0)), args);
    return 0;
}

int runExport(const CliArguments& args) {
    const CliAlbums albums;
    // The album is looked up before ExportAlbum starts, so an unreadable one is refused before any
    // export work.
    ExportAlbum(albums.find(args.at(0)), ArchiveFileName(args.at(1)));
    return 0;
}

int runImport(const CliArguments& args) {
    const CliAlbums albums;
    ImportAlbum(albums.all(), args.at(0), true);
    return 0;
}

int runPicture(const CliArguments& args) {
    bool number = false;
    const int index = args.at(1).toInt(&number);
    // Reached for text and for numbers too large for an int, before any album is loaded.
    if (!number) args.usageError(QCoreApplication::translate("Cli", "INDEX must be a number"));
    const CliAlbums albums;
    TAlbum& album = albums.find(args.at(0));
    // With 3 pictures 1 to 3 pass and 0 or 4 are refused; the model counts from 0, hence index - 1
    // below.
    if (index < 1 || index > album.Images().Count())
        throw Exception(
            QCoreApplication::translate("Cli", "Album \"%1\" has no picture %2 (it has %3).")
                .arg(album.Title())
                .arg(args.at(1))
                .arg(album.Images().Count()));
    TAlbumImage& image = *album.Image(index - 1);
    // Asks the command's own option list, so an option added to the record counts here without a
    // change.
    const bool setting =
        std::any_of(args.command().options.begin(), args.command().options.end(),
                    [&](const CliOption& option) { return args.isSet(option.Name); });
    if (!setting) {
        out(QStringLiteral("Caption: %1").arg(oneLine(image.Caption())));
        printPicture(image, QString());
        return 0;
    }
    // Checked before anything changes; then one album file write for all the fields, in the
    // order the properties dialog sets them.
    const std::optional<QString> date = args.value(QStringLiteral("date"));
    // A date that cannot be read throws here, while the picture is still untouched. Without the
    // option the picture's present date is taken, because SetDate below is called in either case.
    const TDateTime when = date ? dateArgument(*date) : image.Date();
    WithinUpdate(album, [&] {
        // An option that was not given has no value and leaves its field alone, whereas one given
        // with an empty text clears the field.
        if (const auto caption = args.value(QStringLiteral("caption"))) image.SetCaption(*caption);
        if (const auto text = args.value(QStringLiteral("description")))
            image.SetDescription(*text);
        if (const auto place = args.value(QStringLiteral("place"))) image.SetPlace(*place);
        image.SetDate(when);
        if (const auto keywords = args.value(QStringLiteral("keywords")))
            image.SetKeywords(*keywords);
    });
    return 0;
}

int runDelete(const CliArguments& args) {
    const CliAlbums albums;
    // An album whose file could not be read can still go.
    TAlbums& all = albums.all();
    TAlbum* album = all.FindByTitle(args.at(0));
    // For a title that is not there, find makes the same lookup and throws, so the null pointer
    // never gets to IndexOf.
    if (!album) albums.find(args.at(0)); // says it is not there
    all.Delete(all.IndexOf(album));
    return 0;
}

// Defined above the registrar array, as every record must be, since that array uses it during
// initialisation.
const CliCommand RepairCommand{
    .name = "repair",
    .arguments = "TITLE",
    .summary = "Repair a damaged album: keep its album file aside as album.dat.damaged-TIME, keep "
               "what could be read and list the pictures of its folder that it does not.",
    .run = runRepair,
    .order = 18};

int runRepair(const CliArguments& args) {
    const CliAlbums albums;
    // Not through find(): that refuses the very albums this command is for.
    TAlbum* found = albums.all().FindByTitle(args.at(0));
    if (!found)
        throw Exception(
            QCoreApplication::translate("Cli", "Album \"%1\" not found.").arg(args.at(0)));
    TAlbum& album = *found;
    // Either sign is enough for a repair: the album's own damaged mark or a load error kept by the
    // collection. An album with neither is refused, so Repair does not touch it.
    if (!album.Damaged() && albums.all().LoadError(&album).isEmpty())
        throw Exception(
            QCoreApplication::translate("Cli", "Album \"%1\" is not damaged.").arg(album.Title()));
    const QString aside = album.Repair();
    // An empty name means there is no set-aside file to tell the user about.
    if (!aside.isEmpty())
        out(QCoreApplication::translate("Cli", "Damaged album file kept as %1").arg(aside));
    // The count is taken after the repair, so it shows what the album holds now.
    out(QStringLiteral("Pictures: %1").arg(album.Images().Count()));
    return 0;
}

// Stays last, because the records above must be initialised before the registrars take them. A
// command without an entry here is not registered by this array.
const CliRegistrar Registrars[] = {CliRegistrar(AlbumsCommand), CliRegistrar(ShowCommand),
                                   CliRegistrar(NewCommand),    CliRegistrar(AddCommand),
                                   CliRegistrar(SetCommand),    CliRegistrar(ExportCommand),
                                   CliRegistrar(ImportCommand), CliRegistrar(DeleteCommand),
                                   CliRegistrar(RepairCommand), CliRegistrar(PictureCommand)};

} // namespace

} // namespace quillo::cli

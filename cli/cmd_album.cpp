// Album commands of quillo-cli. They work on the same albums root as the desktop program
// (the documents folder + "My Albums/") and go through the same model operations, so every
// check and message is the program's own.
#include "album/album.h"
#include "album/album_archive.h"
#include "album/album_creation.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/exception.h"
#include "cli/command.h"

#include <QDateTime>
#include <QFileInfo>

namespace quillo::cli {

namespace {

// Throws instead of returning null, so the commands need no check of their own. They keep the
// TAlbums object alive for as long as they use the reference.
TAlbum& findAlbum(TAlbums& albums, const QString& title) {
    TAlbum* album = albums.FindByTitle(title);
    if (!album) throw Exception(QStringLiteral("Album \"%1\" not found.").arg(title));
    return *album;
}

// A value of 0 counts as no date and gives an empty text.
QString dateText(TDateTime value) {
    return value == 0 ? QString() : DateTimeToQt(value).toString(Qt::ISODate);
}

// Options "--name value" after the positional arguments; an unknown option or one without its
// value is a usage error.
bool parseOptions(const QStringList& args, int first, const QStringList& known,
                  QList<QPair<QString, QString>>& options) {
    // With {"Trip", "--keywords", "sea"} and first = 1, the pair at 1 and 2 is taken and the loop
    // ends at 3. Without "sea" the name has no partner and the result is false. Callers drop the
    // options then, even if earlier pairs were already appended.
    for (int i = first; i < args.size(); i += 2) {
        if (!known.contains(args[i]) || i + 1 >= args.size()) return false;
        options.append({args[i], args[i + 1]});
    }
    return true;
}

TAlbumType typeArgument(const QString& text) {
    const std::optional<TAlbumType> type = AlbumTypeFromName(text);
    if (!type) throw Exception(QStringLiteral("Unknown album type \"%1\".").arg(text));
    return *type;
}

// Accepts a date with or without a time. For a plain date startOfDay picks the first moment that
// exists on that day, even where a clock change skips midnight.
TDateTime dateArgument(const QString& text) {
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid()) when = day.startOfDay();
    }
    if (!when.isValid()) throw Exception(QStringLiteral("Invalid date \"%1\".").arg(text));
    return DateTimeFromQt(when);
}

// Applies the options through the album's setters, in the order given by `order`.
void applyOptions(TAlbum& album, const QList<QPair<QString, QString>>& options,
                  const QStringList& order) {
    // The outer loop runs over `order`, so the sequence on the command line does not matter:
    // "--type atWork --title Trip" in runSet sets the title first. A repeated option calls its
    // setter again, in the order typed. A bad type or date throws only when its turn comes, after
    // the setters before it have run.
    for (const QString& name : order) {
        for (const auto& [option, value] : options) {
            if (option != name) continue;
            if (name == QLatin1String("--title"))
                album.SetTitle(value);
            else if (name == QLatin1String("--description"))
                album.SetDescription(value);
            else if (name == QLatin1String("--keywords"))
                album.SetKeywords(value);
            else if (name == QLatin1String("--type"))
                album.SetAlbumType(typeArgument(value));
            else if (name == QLatin1String("--date"))
                album.SetDate(dateArgument(value));
        }
    }
}

// Declared ahead because each command object points to its function, and each function names its
// command object when it reports wrong usage.
int runAlbums(const QStringList& args);
int runShow(const QStringList& args);
int runNew(const QStringList& args);
int runAdd(const QStringList& args);
int runSet(const QStringList& args);
int runExport(const QStringList& args);
int runImport(const QStringList& args);
int runDelete(const QStringList& args);

const CliCommand AlbumsCommand{"albums", "albums", "List the album titles, one per line.",
                               runAlbums, 10};
const CliCommand ShowCommand{"show", "show TITLE",
                             "Print an album's properties and those of its pictures.", runShow, 11};
const CliCommand NewCommand{"new",
                            "new TITLE [--description T] [--keywords K] [--type "
                            "atPersonal|atFamily|atHoliday|atWork|atPrivate]",
                            "Create an album.", runNew, 12};
const CliCommand AddCommand{
    "add", "add TITLE FILE|DIR...",
    "Copy pictures into an album (caption: the file name without extension); a folder gives "
    "the pictures of it and its subfolders, in name order with numbers by value.",
    runAdd, 13};
const CliCommand SetCommand{"set",
                            "set TITLE [--title NEW] [--description T] [--keywords K] [--type ID] "
                            "[--date YYYY-MM-DD[THH:MM:SS]]",
                            "Change an album's properties.", runSet, 14};
const CliCommand ExportCommand{"export", "export TITLE FILE.alb", "Write an album archive.",
                               runExport, 15};
const CliCommand ImportCommand{"import", "import FILE.alb", "Import an album archive.", runImport,
                               16};
const CliCommand DeleteCommand{"delete", "delete TITLE",
                               "Delete an album with its folder and pictures.", runDelete, 17};

int runAlbums(const QStringList& args) {
    // As in the other commands, arguments are checked before a TAlbums object is made, so wrong
    // usage never gets as far as the albums.
    if (!args.isEmpty()) return usageError(AlbumsCommand);
    TAlbums albums;
    for (int i = 0; i < albums.Count(); ++i)
        out(albums.Items(i)->Title());
    return 0;
}

// Prints one labelled line per property and keeps the label when the value is empty. Pictures are
// numbered from 1, while Image(i) counts from 0.
int runShow(const QStringList& args) {
    if (args.size() != 1) return usageError(ShowCommand);
    TAlbums albums;
    const TAlbum& album = findAlbum(albums, args[0]);
    out(QStringLiteral("Title: %1").arg(album.Title()));
    out(QStringLiteral("Folder: %1").arg(album.AlbumPath()));
    out(QStringLiteral("Type: %1").arg(AlbumTypeName(album.AlbumType())));
    out(QStringLiteral("Date: %1").arg(dateText(album.Date())));
    out(QStringLiteral("Description: %1").arg(album.Description()));
    out(QStringLiteral("Keywords: %1").arg(album.Keywords()));
    out(QStringLiteral("Pictures: %1").arg(album.Images().Count()));
    for (int i = 0; i < album.Images().Count(); ++i) {
        const TAlbumImage* image = album.Image(i);
        out(QStringLiteral("[%1] %2").arg(i + 1).arg(image->Caption()));
        out(QStringLiteral("  File: %1").arg(image->GetImageFileName()));
        out(QStringLiteral("  Added: %1").arg(dateText(image->Added())));
        out(QStringLiteral("  Date: %1").arg(dateText(image->Date())));
        out(QStringLiteral("  Place: %1").arg(image->Place()));
        out(QStringLiteral("  Keywords: %1").arg(image->Keywords()));
        out(QStringLiteral("  Description: %1").arg(image->Description()));
    }
    return 0;
}

int runNew(const QStringList& args) {
    QList<QPair<QString, QString>> options;
    // This list serves twice: as the options allowed and as the order in which applyOptions sets
    // them.
    const QStringList known{QStringLiteral("--description"), QStringLiteral("--keywords"),
                            QStringLiteral("--type")};
    if (args.isEmpty() || !parseOptions(args, 1, known, options)) return usageError(NewCommand);
    TAlbums albums;
    auto* album = new TAlbum(albums.RootPath());
    // Owns the album until albums takes it over, so an exception on the way frees the object.
    std::unique_ptr<TAlbum> owner(album);
    album->BeginUpdate();
    // Stands outside the try block, so DeleteFolder runs only for an album whose creation went
    // through.
    album->CreateNew(args[0]);
    try {
        applyOptions(*album, options, known);
    } catch (...) {
        album->DeleteFolder(); // a refused value leaves no album behind
        throw;
    }
    album->EndUpdate();
    // The album joins the list last, with its options already set; release hands the ownership
    // over.
    albums.Add(owner.release());
    return 0;
}

int runAdd(const QStringList& args) {
    if (args.size() < 2) return usageError(AddCommand);
    TAlbums albums;
    TAlbum& album = findAlbum(albums, args[0]);
    QStringList failed;
    // One bracket for the files; each folder is added under a bracket of its own.
    QStringList files;
    // Adds the files collected so far and empties the list, so that the next call does not add
    // them again. A file that cannot be added is noted and the rest go on. Captions drop only the
    // last extension: "beach.2.jpg" becomes "beach.2".
    const auto addFiles = [&] {
        if (files.isEmpty()) return;
        WithinUpdate(album, [&] {
            for (const QString& file : files)
                if (!album.AddImage(file, QFileInfo(file).completeBaseName())) failed.append(file);
        });
        files.clear();
    };
    for (const QString& file : args.mid(1)) {
        // A path that does not exist is no folder either, so it is collected as a file and left to
        // AddImage.
        if (!QFileInfo(file).isDir()) {
            files << file;
            continue;
        }
        // Files named before a folder go in before it, which keeps the order of the command line:
        // for "a.jpg trip b.jpg" this call adds a.jpg, then the folder follows, and b.jpg waits
        // for the call after the loop.
        addFiles();
        AddPicturesFromFolder(album, file); // as the desktop's folder flows do
    }
    addFiles();
    for (const QString& file : failed)
        err(QStringLiteral("Cannot copy \"%1\" into the album.").arg(file));
    // One failed file is enough for exit code 1, though the files that were copied stay in the
    // album.
    return failed.isEmpty() ? 0 : 1;
}

int runSet(const QStringList& args) {
    QList<QPair<QString, QString>> options;
    const QStringList known{QStringLiteral("--title"), QStringLiteral("--description"),
                            QStringLiteral("--keywords"), QStringLiteral("--type"),
                            QStringLiteral("--date")};
    if (args.isEmpty() || !parseOptions(args, 1, known, options)) return usageError(SetCommand);
    TAlbums albums;
    // The album is looked up by its present title before "--title" renames it. With no options at
    // all the lookup still runs, so an unknown title is reported, but nothing is changed.
    applyOptions(findAlbum(albums, args[0]), options, known);
    return 0;
}

int runExport(const QStringList& args) {
    if (args.size() != 2) return usageError(ExportCommand);
    TAlbums albums;
    // Both arguments are worked out before the call, so an unknown title throws before any export
    // begins.
    ExportAlbum(findAlbum(albums, args[0]), ArchiveFileName(args[1]));
    return 0;
}

int runImport(const QStringList& args) {
    if (args.size() != 1) return usageError(ImportCommand);
    TAlbums albums;
    // The file name is used as typed, without the ArchiveFileName step of runExport.
    ImportAlbum(albums, args[0], true);
    return 0;
}

int runDelete(const QStringList& args) {
    if (args.size() != 1) return usageError(DeleteCommand);
    TAlbums albums;
    // Delete works by position, so the title is turned into an album and the album into its index.
    // The command itself asks for no confirmation.
    albums.Delete(albums.IndexOf(&findAlbum(albums, args[0])));
    return 0;
}

// Nothing reads this array; it is there for its constructors, which run at program start. Statics
// of one source file are set up in the order they are written, so it must stay below the command
// objects it refers to. A new command needs an entry here as well as its object and function.
const CliRegistrar Registrars[] = {CliRegistrar(AlbumsCommand), CliRegistrar(ShowCommand),
                                   CliRegistrar(NewCommand),    CliRegistrar(AddCommand),
                                   CliRegistrar(SetCommand),    CliRegistrar(ExportCommand),
                                   CliRegistrar(ImportCommand), CliRegistrar(DeleteCommand)};

} // namespace

} // namespace quillo::cli

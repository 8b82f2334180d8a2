// SPDX-License-Identifier: GPL-3.0-or-later
// "publish": makes a web album of one album, as the publishing wizard does, without windows.
#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "cli/cli_albums.h"
#include "cli/command.h"
#include "cli/web_album_step.h"
#include "webalbum/album_templates.h"
#include "webalbum/images_list_builder.h"
#include "webalbum/publish_folder.h"
#include "webalbum/web_album_generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>
#include <optional>

namespace quillo::cli {

namespace {

// Gathers an album's pictures, a template and the command line's choices into TSaveParameters and
// lets GenerateWebAlbum write the pages, printing its progress as lines. The work sits in
// makeWebAlbum, which returns the folder and a line about unreadable pictures instead of printing
// them; runPublish turns that result into messages and a status. A second makeWebAlbum takes plain
// arguments, so another command can run the same job as one of its steps. The target folder is
// checked before generation starts, and refusals travel as exceptions.
int runPublish(const CliArguments& args);

// "WxH" with sides from 1 to 99999; an empty size when Text is not one.
QSize sizeArgument(const QString& text) {
    // Five digits per side keep toInt() far from overflow. "800x600" gives 800 by 600, while
    // "0x600" matches the pattern but fails the test below and comes back as the default QSize,
    // which is both empty and invalid.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$")).match(text);
    const QSize size = m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

const CliCommand Publish{
    .name = "publish",
    .arguments = "TITLE",
    .summary = "make a web album of album TITLE in DIR with a template (default: the first "
               "found); --replace replaces another album's web album in DIR",
    .options =
        {CliOption::value("out", "DIR", "the folder of the web album").required(),
         CliOption::value("template", "NAME", "the template's name or folder name"),
         CliOption::value("templates-root", "DIR", "the folder of the templates").existingFolder(),
         CliOption::value("title", "T", "the web album's title (the album's)"),
         CliOption::value("description", "D", "the web album's description (the album's)"),
         CliOption::value("home", "URL", "the address of the home page link"),
         CliOption::value("footer", "T", "the text at the foot of every page"),
         CliOption::value("resize", "WxH", "resizes the photos to this size")
             .checkedBy([](const QString& value) {
                 // An empty answer means the value is accepted. The same function parses the value
                 // later, so the check and the job cannot disagree about what a size is.
                 return sizeArgument(value).isEmpty() ? QStringLiteral("WxH, both above 0")
                                                      : QString();
             }),
         CliOption::flag("keep-proportions", "resized photos keep their proportions"),
         CliOption::flag("only-if-larger", "only larger photos are resized"),
         CliOption::flag("keep-location", "photos keep their GPS position (removed otherwise)"),
         CliOption::flag("replace", "replaces another album's web album in DIR")},
    .run = runPublish,
    .order = 60};
// Publish serves two ways in: the registry finds it for the command line, and the makeWebAlbum
// overload at the end parses against it directly.
const CliRegistrar registrar(Publish);

// Returns a reference to a template that the templates object hands out, so the caller keeps that
// object alive while it uses the result. Root is needed just for the message about an empty
// folder.
const TTemplate& chooseTemplate(const TAlbumTemplates& templates, const QString& name,
                                const QString& root) {
    if (templates.Count() == 0)
        throw Exception(
            QCoreApplication::translate("Cli", "No templates found in \"%1\".").arg(root));
    // No --template, or an empty one, means the first template loaded.
    if (name.isEmpty()) return *templates.GetTemplate(0);
    QStringList names;
    for (int i = 0; i < templates.Count(); ++i) {
        const TTemplate& t = *templates.GetTemplate(i);
        // The comparison is exact, including case, and the first hit in loading order wins when
        // two templates share a name.
        if (t.Name == name || QDir(t.Folder).dirName() == name) return t;
        names << t.Name;
    }
    // By now the loop has passed every template, so names lists them all and the user can pick
    // from the message.
    throw Exception(QCoreApplication::translate("Cli", "Template \"%1\" not found. Templates: %2")
                        .arg(name, names.join(QLatin1String(", "))));
}

// The pictures that could not be read, as one line.
QString incompleteLine(const QStringList& unreadable, const TSaveParameters& parameters) {
    // An empty string is the sign for a complete web album; runPublish tests for it.
    if (unreadable.isEmpty()) return QString();
    const QString what =
        parameters.ResizePhotos
            ? QCoreApplication::translate(
                  "Cli", "could not be read, so they are not resized (their photos are the "
                         "original files)")
            : QCoreApplication::translate(
                  "Cli", "could not be read (their thumbnails show the failure mark)");
    // The last two texts go in with one arg() call, so a "%1" inside a file name is kept as it is
    // and not taken for a placeholder.
    return QCoreApplication::translate("Cli", "%1 picture(s) %2; the first: \"%3\"")
        .arg(unreadable.size())
        .arg(what, unreadable.first());
}

WebAlbumMade makeWebAlbum(const CliArguments& args) {
    const QString title = args.at(0);
    // An absent --resize gives an empty string and so an invalid size; isValid() below then
    // switches resizing off and leaves both sides 0.
    const QSize resize = sizeArgument(args.valueOr(QStringLiteral("resize"), QString()));
    // Has to come before the default templates folder is built from AppFolder further down.
    if (AppFolder.isEmpty()) InitPaths();

    const CliAlbums albums;
    const TAlbum* album = &albums.find(title);
    const TImagesList pictures = ImagesListOfAlbum(*album);

    const QString root =
        args.valueOr(QStringLiteral("templates-root"), AppFolder + QStringLiteral("Templates"));
    TAlbumTemplates templates;
    templates.LoadFromFolder(root);
    const TTemplate& chosen =
        chooseTemplate(templates, args.valueOr(QStringLiteral("template"), QString()), root);

    TSaveParameters parameters;
    // The folder must end in a separator, because runPublish joins "Index1.html" straight to it.
    parameters.Folder =
        AddBackslash(QFileInfo(args.valueOr(QStringLiteral("out"), QString())).absoluteFilePath());
    // An option that was not given falls back to the album's own text, which ImagesListOfAlbum put
    // into pictures.
    parameters.Title = args.valueOr(QStringLiteral("title"), pictures.Title);
    parameters.Description = args.valueOr(QStringLiteral("description"), pictures.Description);
    parameters.HomePage = args.valueOr(QStringLiteral("home"), QString());
    parameters.Footer = args.valueOr(QStringLiteral("footer"), QString());
    parameters.ResizePhotos = resize.isValid();
    parameters.Width = resize.isValid() ? resize.width() : 0;
    parameters.Height = resize.isValid() ? resize.height() : 0;
    parameters.KeepProportions = args.isSet(QStringLiteral("keep-proportions"));
    parameters.OnlyIfLarger = args.isSet(QStringLiteral("only-if-larger"));
    parameters.KeepLocation = args.isSet(QStringLiteral("keep-location"));
    // This stays the album's own title even with --title: album "Rome" published with --title
    // Holiday has Title "Holiday" and Album "Rome". OtherAlbumInFolder is asked with it below, so
    // a changed display title does not make the folder look like another album's.
    parameters.Album = album->Title();
    // Both folder checks stand before GenerateWebAlbum, so a refusal ends the command before
    // generation begins. --replace lifts the second check but not this one.
    CheckWebAlbumFolder(parameters.Folder, root, chosen.Folder);
    if (const QString other = OtherAlbumInFolder(parameters.Folder, parameters.Album);
        !other.isEmpty() && !args.isSet(QStringLiteral("replace")))
        throw Exception(QCoreApplication::translate(
                            "Cli", "The folder \"%1\" holds the web album of \"%2\". Add "
                                   "--replace to replace it.")
                            .arg(QDir::toNativeSeparators(parameters.Folder), other));

    QStringList unreadable;
    GenerateWebAlbum(
        chosen, pictures, parameters,
        [](const TTemplate&, const QString& file, int position, int maximum,
           const QString& action) {
            // trimmed() removes the blank that remains at the end when a step has no file name.
            out(QStringLiteral("%1 %2/%3 %4")
                    .arg(action)
                    .arg(position)
                    .arg(maximum)
                    .arg(file)
                    .trimmed());
            return true;
        },
        &unreadable);
    // Unreadable pictures are part of the result and not an exception, since the generator has
    // finished and the caller decides how to report them.
    return {parameters.Folder, incompleteLine(unreadable, parameters)};
}

int runPublish(const CliArguments& args) {
    const WebAlbumMade made = makeWebAlbum(args);
    // An incomplete web album gives status 1 and its one line on standard error; the success
    // message is left out although the folder has been written.
    if (!made.Incomplete.isEmpty()) {
        err(made.Incomplete);
        return 1;
    }
    out(QCoreApplication::translate("Cli", "The Web Album is successfully created: %1Index1.html")
            .arg(made.Folder));
    return 0;
}

} // namespace

// Parses against the same declaration as the command line, so required options, checks and
// defaults are identical; a mistake throws CliUsageError to the calling command.
WebAlbumMade makeWebAlbum(const QStringList& PublishArgs) {
    return makeWebAlbum(parseArguments(Publish, PublishArgs));
}

} // namespace quillo::cli

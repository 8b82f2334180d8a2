// "publish": makes a web album of one album, as the publishing wizard does, without windows.
#include "album/album.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/globals.h"
#include "base/helper.h"
#include "cli/command.h"
#include "webalbum/album_templates.h"
#include "webalbum/images_list_builder.h"
#include "webalbum/publish_folder.h"
#include "webalbum/web_album_generator.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>
#include <optional>

namespace quillo::cli {

namespace {

int runPublish(const QStringList& args);

const CliCommand Publish{
    "publish",
    "publish TITLE --out DIR [--template NAME] [--templates-root DIR] [--title T] "
    "[--description D] [--home URL] [--footer T] [--resize WxH] [--keep-proportions] "
    "[--only-if-larger] [--replace]",
    "make a web album of album TITLE in DIR with a template (default: the first found); "
    "--replace replaces another album's web album in DIR",
    runPublish, 60};
const CliRegistrar registrar(Publish);

struct PublishOptions {
    QString title;
    QString out;
    QString templateName;
    QString templatesRoot;
    std::optional<QString> galleryTitle, description;
    QString home, footer;
    QSize resize;
    bool keepProportions = false;
    bool onlyIfLarger = false;
    bool replace = false;
};

bool parse(const QStringList& args, PublishOptions& o) {
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return false;
    o.title = args.first();
    const QStringList withValue{"--out",  "--template",    "--templates-root", "--title",
                                "--home", "--description", "--footer",         "--resize"};
    for (int i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--keep-proportions")) {
            o.keepProportions = true;
            continue;
        }
        if (option == QLatin1String("--only-if-larger")) {
            o.onlyIfLarger = true;
            continue;
        }
        if (option == QLatin1String("--replace")) {
            o.replace = true;
            continue;
        }
        if (!withValue.contains(option) || i + 1 >= args.size()) return false;
        const QString value = args[++i];
        if (option == QLatin1String("--out"))
            o.out = value;
        else if (option == QLatin1String("--template"))
            o.templateName = value;
        else if (option == QLatin1String("--templates-root"))
            o.templatesRoot = value;
        else if (option == QLatin1String("--title"))
            o.galleryTitle = value;
        else if (option == QLatin1String("--description"))
            o.description = value;
        else if (option == QLatin1String("--home"))
            o.home = value;
        else if (option == QLatin1String("--footer"))
            o.footer = value;
        else if (option == QLatin1String("--resize")) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$")).match(value);
            if (!m.hasMatch() || m.captured(1).toInt() == 0 || m.captured(2).toInt() == 0)
                return false;
            o.resize = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        }
    }
    return !o.out.isEmpty();
}

const TTemplate& chooseTemplate(const TAlbumTemplates& templates, const QString& name,
                                const QString& root) {
    if (templates.Count() == 0)
        throw Exception(QStringLiteral("No templates found in \"%1\".").arg(root));
    if (name.isEmpty()) return *templates.GetTemplate(0);
    QStringList names;
    for (int i = 0; i < templates.Count(); ++i) {
        const TTemplate& t = *templates.GetTemplate(i);
        if (t.Name == name || QDir(t.Folder).dirName() == name) return t;
        names << t.Name;
    }
    throw Exception(QStringLiteral("Template \"%1\" not found. Templates: %2")
                        .arg(name, names.join(QLatin1String(", "))));
}

int runPublish(const QStringList& args) {
    PublishOptions o;
    if (!parse(args, o)) return usageError(Publish);
    if (AppFolder.isEmpty()) InitPaths();

    TAlbums albums;
    const TAlbum* album = albums.FindByTitle(o.title);
    if (!album) throw Exception(QStringLiteral("Album \"%1\" not found.").arg(o.title));
    const TImagesList pictures = ImagesListOfAlbum(*album);

    const QString root =
        o.templatesRoot.isEmpty() ? AppFolder + QStringLiteral("Templates") : o.templatesRoot;
    TAlbumTemplates templates;
    templates.LoadFromFolder(root);
    const TTemplate& chosen = chooseTemplate(templates, o.templateName, root);

    TSaveParameters parameters;
    parameters.Folder = AddBackslash(QFileInfo(o.out).absoluteFilePath());
    parameters.Title = o.galleryTitle.value_or(pictures.Title);
    parameters.Description = o.description.value_or(pictures.Description);
    parameters.HomePage = o.home;
    parameters.Footer = o.footer;
    parameters.ResizePhotos = o.resize.isValid();
    parameters.Width = o.resize.isValid() ? o.resize.width() : 0;
    parameters.Height = o.resize.isValid() ? o.resize.height() : 0;
    parameters.KeepProportions = o.keepProportions;
    parameters.OnlyIfLarger = o.onlyIfLarger;
    parameters.Album = album->Title();
    CheckWebAlbumFolder(parameters.Folder, root, chosen.Folder);
    if (const QString other = OtherAlbumInFolder(parameters.Folder, parameters.Album);
        !other.isEmpty() && !o.replace)
        throw Exception(QStringLiteral("The folder \"%1\" holds the web album of \"%2\". Add "
                                       "--replace to replace it.")
                            .arg(QDir::toNativeSeparators(parameters.Folder), other));

    GenerateWebAlbum(chosen, pictures, parameters,
                     [](const TTemplate&, const QString& file, int position, int maximum,
                        const QString& action) {
                         out(QStringLiteral("%1 %2/%3 %4")
                                 .arg(action)
                                 .arg(position)
                                 .arg(maximum)
                                 .arg(file)
                                 .trimmed());
                         return true;
                     });
    out(QStringLiteral("The Web Album is successfully created: %1Index1.html")
            .arg(parameters.Folder));
    return 0;
}

} // namespace

} // namespace quillo::cli

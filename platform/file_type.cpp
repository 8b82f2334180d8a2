// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_type.h"

#include "base/program_files.h"
#include "base/whole_file_writer.h"
#include "platform/platform_log.h"
#include "platform/run_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillo {

namespace {

// Writes per-user MIME and desktop entry files and runs the desktop's own tools to make them take
// effect. Names given by the caller become file names and MIME names through one slug function,
// and values are escaped for the format they go into. Each file passes through a
// compare-then-write step whose result decides which tools run, so the files must be written
// before the tools are started. Tool results are ignored; a failed write makes the registration
// return false.
QString slug(const QString& text) {
    QString out;
    for (const QChar c : text.toLower())
        out += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : QLatin1Char('-');
    return out;
}

// A relative XDG_DATA_HOME is treated like an unset one, as the base directory rules ask;
// otherwise the files would land under the current folder.
QString dataHome() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base;
}

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Writes the file unless it already holds exactly these bytes. Returns 1 when written,
// 0 when unchanged, -1 on failure.
int writeIfChanged(const QString& path, const QByteArray& bytes) {
    QFile current(path);
    // A file that is missing or can't be read counts as changed and goes on to be written.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) return 0;
    current.close();
    // The result isn't checked: if the folder can't be made, the write below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!WholeFileWriter::TryWriteFile(path, bytes, &error)) {
        qCWarning(lcPlatform).noquote() << error;
        return -1;
    }
    return 1;
}

// Lines of globs2 have the form weight:type:pattern, such as "50:application/x-demo-ab:*.ab". The
// colons on both sides make the search match a whole type name, so "application/x-demo-a" isn't
// found in that line. A missing file counts as not known.
bool mimeDatabaseKnows(const QString& mimeDir, const QString& mimeType) {
    QFile globs(mimeDir + QStringLiteral("/globs2"));
    return globs.open(QIODevice::ReadOnly) &&
           globs.readAll().contains(":" + mimeType.toUtf8() + ":");
}

// A desktop entry string value: backslashes and line breaks escaped.
QString desktopString(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return out;
}

} // namespace

bool InstalledDesktopEntryExists(const QString& DesktopFileName) {
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are skipped, so the answer doesn't depend on the current folder.
        if (QDir::isAbsolutePath(dir) &&
            QFileInfo(dir + QStringLiteral("/applications/") + DesktopFileName).isFile())
            return true;
    }
    return false;
}

// The search of the data folders runs only when IsInstalledProgram has said no.
bool RegistersForUser(const QString& ProgramFolder) {
    return !IsInstalledProgram(ProgramFolder) &&
           !InstalledDesktopEntryExists(ApplicationId + QStringLiteral(".desktop"));
}

// Takes the extension with or without its dot: ".ABC" and "abc" with the type "My Type" both give
// "application/x-my-type-abc". RegisterFileType builds the type here too, so the name in the XML,
// the desktop entry and the xdg-mime call stays the same.
QString FileTypeMimeName(const QString& Extension, const QString& TypeName) {
    QString ext = Extension;
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    return QStringLiteral("application/x-%1-%2").arg(slug(TypeName), slug(ext));
}

// Quotes only when a reserved character is present or the argument is empty, which would otherwise
// vanish from the line. Inside the quotes four characters get a backslash: a$b becomes "a\$b",
// while a b just becomes "a b". This is the Exec quoting alone; desktopString adds the second
// layer when the whole line is written to the file, doubling that backslash.
QString DesktopExecArgument(const QString& Argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = Argument.isEmpty();
    for (const QChar c : Argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes) return Argument;
    QString out = QStringLiteral("\"");
    for (const QChar c : Argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

bool RegisterFileType(const QString& Extension, const QString& TypeName, const QString& Command,
                      int IconIndex, const QString& IconFile) {
    Q_UNUSED(IconIndex);
    if (Extension.isEmpty() || TypeName.isEmpty() || Command.isEmpty()) return false;
    // From here on the extension has exactly the leading dot that the glob pattern needs and that
    // mid(1) strips for the file name.
    const QString ext =
        Extension.startsWith(QLatin1Char('.')) ? Extension : QLatin1Char('.') + Extension;
    const QString mime = FileTypeMimeName(ext, TypeName);
    const QString base = dataHome();
    const QString mimeDir = base + QStringLiteral("/mime");
    const QString desktopId = slug(TypeName) + QStringLiteral(".desktop");

    // The values go in through a single arg call. With chained calls, a "%2" inside an earlier
    // value would be taken for a placeholder and replaced.
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"%1\">\n"
            "    <comment>%2 archive</comment>\n"
            "    <glob pattern=\"*%3\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n")
            .arg(mime, xmlEscaped(TypeName), xmlEscaped(ext.toLower()));
    // The %f in Command survives the formatting because only a percent sign followed by digits is
    // a placeholder.
    QString desktop = QStringLiteral("[Desktop Entry]\n"
                                     "Type=Application\n"
                                     "Name=%1\n"
                                     "Exec=%2\n"
                                     "MimeType=%3;\n"
                                     "NoDisplay=true\n"
                                     "Terminal=false\n")
                          .arg(desktopString(TypeName), desktopString(Command), mime);
    // The icon line is left out unless the file exists and is a png or svg, going by its suffix in
    // either case. The entry is complete without it.
    const QString suffix = QFileInfo(IconFile).suffix().toLower();
    if (QFileInfo(IconFile).isFile() &&
        (suffix == QLatin1String("png") || suffix == QLatin1String("svg")))
        desktop += QStringLiteral("Icon=%1\n").arg(desktopString(IconFile));

    const int xmlState = writeIfChanged(
        mimeDir + QStringLiteral("/packages/%1-%2.xml").arg(slug(TypeName), slug(ext.mid(1))),
        xml.toUtf8());
    const int desktopState =
        writeIfChanged(base + QStringLiteral("/applications/") + desktopId, desktop.toUtf8());
    // Both writes have been tried by now, so one file may be in place even when the result is
    // false.
    if (xmlState < 0 || desktopState < 0) return false;
    // The database is also rebuilt when the XML is unchanged but the type isn't listed, for
    // example because the tool failed or was missing at an earlier start.
    if (xmlState > 0 || !mimeDatabaseKnows(mimeDir, mime))
        RunTool(QStringLiteral("update-mime-database"), {mimeDir});
    // This has to follow the database update, so that the type is known when its default is set.
    // With both files unchanged it is skipped, which leaves alone a default the user has chosen
    // since.
    if (xmlState > 0 || desktopState > 0)
        RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("default"), desktopId, mime});
    return true;
}

bool RegisterPictureViewer(const QString& Name, const QString& Command) {
    if (Name.isEmpty() || Command.isEmpty()) return false;
    // The picture types the imaging libraries read (GIF is never read).
    static const char* const types[] = {"image/jpeg",
                                        "image/png",
                                        "image/bmp",
                                        "image/tiff",
                                        "image/x-tga",
                                        "image/vnd.adobe.photoshop",
                                        "image/x-pcx",
                                        "image/x-photo-cd",
                                        "image/wmf",
                                        "image/x-wmf",
                                        "image/vnd.wap.wbmp",
                                        "image/webp",
                                        "image/heic",
                                        "image/heif",
                                        "image/avif",
                                        "image/jxl",
                                        "image/x-canon-cr2",
                                        "image/x-canon-cr3",
                                        "image/x-nikon-nef",
                                        "image/x-sony-arw",
                                        "image/x-adobe-dng",
                                        "image/x-olympus-orf",
                                        "image/x-panasonic-rw2",
                                        "image/x-fuji-raf",
                                        "image/x-pentax-pef",
                                        "image/x-samsung-srw"};
    QString mimeTypes;
    // Each type brings its own semicolon, including the last, so the template below has none after
    // %3.
    for (const char* t : types)
        mimeTypes += QLatin1String(t) + QLatin1Char(';');
    const QString desktop = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=%1\n"
                                           "Exec=%2\n"
                                           "MimeType=%3\n"
                                           "NoDisplay=true\n"
                                           "Terminal=false\n")
                                .arg(desktopString(Name), desktopString(Command), mimeTypes);
    const QString apps = dataHome() + QStringLiteral("/applications");
    // The "-pictures" ending keeps this entry apart from the one RegisterFileType writes for a
    // type of the same name.
    const int state =
        writeIfChanged(apps + QLatin1Char('/') + slug(Name) + QStringLiteral("-pictures.desktop"),
                       desktop.toUtf8());
    if (state < 0) return false;
    // Refreshes the cache that maps MIME types to desktop entries; an unchanged entry needs no
    // refresh.
    if (state > 0) RunTool(QStringLiteral("update-desktop-database"), {apps});
    return true;
}

} // namespace quillo

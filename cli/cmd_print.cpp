// "print": prints an album into a PDF file with the print preview's layouts, without windows.
#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/globals.h"
#include "capture/print_layout.h"
#include "capture/print_pdf.h"
#include "cli/command.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quillo::cli {

namespace {

int runPrint(const QStringList& args);

const CliCommand Print{
    "print",
    "print TITLE --pdf FILE [--layout one|3.5x5|4x6|5x7|8x10|contact] [--no-fit] "
    "[--pages FIRST-LAST] [--dpi DPI]",
    "print album TITLE into a PDF file (A4; one picture per page unless --layout; DPI 300)",
    runPrint, 70};
const CliRegistrar registrar(Print);

// The screen resolution the desktop program lays pages out at.
constexpr int LayoutPpi = 96;

struct PrintOptions {
    QString title;
    QString pdf;
    TPrintLayoutKind kind = TPrintLayoutKind::OnePicture;
    bool fit = true;
    int first = 0; // 0: all pages
    int last = 0;
    int dpi = 300;
};

bool parseLayout(const QString& name, TPrintLayoutKind& kind) {
    static const QList<std::pair<QString, TPrintLayoutKind>> names{
        {QStringLiteral("one"), TPrintLayoutKind::OnePicture},
        {QStringLiteral("3.5x5"), TPrintLayoutKind::Size355},
        {QStringLiteral("4x6"), TPrintLayoutKind::Size46},
        {QStringLiteral("5x7"), TPrintLayoutKind::Size57},
        {QStringLiteral("8x10"), TPrintLayoutKind::Size810},
        {QStringLiteral("contact"), TPrintLayoutKind::ContactSheet}};
    for (const auto& [text, value] : names)
        if (name == text) {
            kind = value;
            return true;
        }
    return false;
}

bool parse(const QStringList& args, PrintOptions& o) {
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return false;
    o.title = args.first();
    for (int i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--no-fit")) {
            o.fit = false;
            continue;
        }
        if (i + 1 >= args.size()) return false;
        const QString value = args[++i];
        if (option == QLatin1String("--pdf")) {
            o.pdf = value;
        } else if (option == QLatin1String("--layout")) {
            if (!parseLayout(value, o.kind)) return false;
        } else if (option == QLatin1String("--pages")) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(\\d{1,6})-(\\d{1,6})$")).match(value);
            if (!m.hasMatch()) return false;
            o.first = m.captured(1).toInt();
            o.last = m.captured(2).toInt();
        } else if (option == QLatin1String("--dpi")) {
            bool ok = false;
            o.dpi = value.toInt(&ok);
            if (!ok || o.dpi < 72 || o.dpi > 2400) return false;
        } else {
            return false;
        }
    }
    return !o.pdf.isEmpty();
}

int runPrint(const QStringList& args) {
    PrintOptions o;
    if (!parse(args, o)) return usageError(Print);
    if (AppFolder.isEmpty()) InitPaths();

    TAlbums albums;
    const TAlbum* album = albums.FindByTitle(o.title);
    if (!album) throw Exception(QStringLiteral("Album \"%1\" not found.").arg(o.title));
    QStringList files;
    for (int i = 0; i < album->Images().Count(); ++i)
        files << album->Image(i)->FileName();
    if (files.isEmpty())
        throw Exception(QStringLiteral("Album \"%1\" has no pictures to print.").arg(o.title));

    TPrintLayout layout;
    layout.SetFiles(files);
    layout.SetKind(o.kind);
    layout.SetShrinkToFit(o.fit);
    layout.ApplyLayout(LayoutPpi, LayoutPpi);
    const int pages = layout.PageCount();
    if (o.first == 0) {
        o.first = 1;
        o.last = pages;
    }
    if (o.first < 1 || o.last < o.first || o.last > pages)
        throw Exception(
            QStringLiteral("Pages %1-%2 are not within 1-%3.").arg(o.first).arg(o.last).arg(pages));

    TPdfPrint print;
    print.FileName = QFileInfo(o.pdf).absoluteFilePath();
    print.Title =
        MakerName + QLatin1Char(' ') + ProgramName + QStringLiteral(" - ") + album->Title();
    print.First = o.first;
    print.Last = o.last;
    print.Dpi = o.dpi;
    print.LayoutPpi = LayoutPpi;
    PrintToPdf(layout, print);
    out(QStringLiteral("%1: %2 page(s)").arg(print.FileName).arg(o.last - o.first + 1));
    return 0;
}

} // namespace

} // namespace quillo::cli

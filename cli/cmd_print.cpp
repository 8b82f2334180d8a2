// SPDX-License-Identifier: GPL-3.0-or-later
// "print": prints an album into a PDF file with the print preview's layouts, without windows.
#include "album/album.h"
#include "album/album_image.h"
#include "album/albums.h"
#include "base/exception.h"
#include "base/globals.h"
#include "capture/print_layout.h"
#include "capture/print_pdf.h"
#include "cli/cli_albums.h"
#include "cli/command.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillo::cli {

namespace {

// Turns the pictures of one album into paginated output: the title selects the album, its file
// names and captions fill a TPrintLayout, and PrintToPdf writes the chosen pages of that layout.
// The command's declaration has the parser check the option values first, so runPrint tests just
// what depends on the album: that it has pictures and that the page range fits. Status 0 means no
// picture failed, 1 that some could not be read; exceptions and usage errors are left to the
// dispatcher.
int runPrint(const CliArguments& args);

// The layouts by the names the command line gives them.
const QList<std::pair<QString, TPrintLayoutKind>> kLayouts{
    {QStringLiteral("one"), TPrintLayoutKind::OnePicture},
    {QStringLiteral("3.5x5"), TPrintLayoutKind::Size355},
    {QStringLiteral("4x6"), TPrintLayoutKind::Size46},
    {QStringLiteral("5x7"), TPrintLayoutKind::Size57},
    {QStringLiteral("8x10"), TPrintLayoutKind::Size810},
    {QStringLiteral("contact"), TPrintLayoutKind::ContactSheet}};

// Called while Print is being initialised, so kLayouts must stay defined above Print: statics of
// one source file are initialised in the order of their definitions.
QStringList layoutNames() {
    QStringList names;
    for (const auto& [name, kind] : kLayouts)
        names << name;
    return names;
}

const CliCommand Print{
    .name = "print",
    .arguments = "TITLE",
    .summary = "print album TITLE into a PDF file (A4; one picture per page unless --layout; DPI "
               "300)",
    .options =
        {CliOption::value("pdf", "FILE", "the PDF file to write").required(),
         CliOption::value("layout", layoutNames().join(QLatin1Char('|')),
                          "the page layout (one picture per page)")
             .oneOf(layoutNames()),
         CliOption::flag("no-fit", "pictures keep their size instead of shrinking to fit"),
         CliOption::flag("captions", "the pictures' captions under the contact sheet's cells"),
         CliOption::value("pages", "FIRST-LAST", "only these pages")
             .matching(QStringLiteral("\\d{1,6}-\\d{1,6}"), QStringLiteral("FIRST-LAST")),
         CliOption::value("dpi", "DPI", "the resolution of the pictures (300)").range(72, 2400)},
    .run = runPrint,
    .order = 70};
// The registry hands out pointers to commands, so Print has to live as long as the program, and it
// stands above the registrar to be complete when it is registered.
const CliRegistrar registrar(Print);

// The screen resolution the desktop program lays pages out at.
constexpr int LayoutPpi = 96;

int runPrint(const CliArguments& args) {
    const QString title = args.at(0);
    TPrintLayoutKind kind = TPrintLayoutKind::OnePicture;
    // Without --layout the optional is empty and equals no name, so OnePicture stays; oneOf() has
    // already refused unknown names.
    for (const auto& [name, value] : kLayouts)
        if (args.value(QStringLiteral("layout")) == name) kind = value;
    const std::optional<QString> range = args.value(QStringLiteral("pages")); // none: all
    // The option's pattern guarantees two groups of one to six digits, so toInt() cannot overflow:
    // "2-5" gives 2 and 5. The zeros of a missing range are replaced once the page count is known.
    int first = range ? range->section(QLatin1Char('-'), 0, 0).toInt() : 0;
    int last = range ? range->section(QLatin1Char('-'), 1, 1).toInt() : 0;
    if (AppFolder.isEmpty()) InitPaths();

    const CliAlbums albums;
    const TAlbum* album = &albums.find(title);
    QStringList files;
    for (int i = 0; i < album->Images().Count(); ++i)
        files << album->Image(i)->FileName();
    if (files.isEmpty())
        throw Exception(QCoreApplication::translate("Cli", "Album \"%1\" has no pictures to print.")
                            .arg(title));

    TPrintLayout layout;
    layout.SetFiles(files);
    layout.SetKind(kind);
    layout.SetShrinkToFit(!args.isSet(QStringLiteral("no-fit")));
    QStringList captions;
    // Gathered in the same index order as the files, empty captions included, so entry i of both
    // lists belongs to picture i.
    for (int i = 0; i < album->Images().Count(); ++i)
        captions << album->Image(i)->Caption();
    layout.SetCaptions(captions);
    layout.SetShowCaptions(args.isSet(QStringLiteral("captions")));
    layout.ApplyLayout(LayoutPpi, LayoutPpi);
    // Counted after ApplyLayout, when files, layout kind, fitting and captions are all set; the
    // count is both the default end of the range and its upper limit.
    const int pages = layout.PageCount();
    if (!range) {
        first = 1;
        last = pages;
    }
    // The pages exist only once the album and layout are known, but a range beyond them is
    // still a mistake in the command line.
    if (first < 1 || last < first || last > pages)
        args.usageError(QCoreApplication::translate("Cli", "pages %1-%2 are not within 1-%3")
                            .arg(first)
                            .arg(last)
                            .arg(pages));

    TPdfPrint print;
    print.FileName = QFileInfo(args.valueOr(QStringLiteral("pdf"), QString())).absoluteFilePath();
    print.Title =
        MakerName + QLatin1Char(' ') + ProgramName + QStringLiteral(" - ") + album->Title();
    print.First = first;
    print.Last = last;
    print.Dpi = args.integer(QStringLiteral("dpi"), 300);
    // The same constant that ApplyLayout received, so the layout and the PDF writer work from one
    // page scale.
    print.LayoutPpi = LayoutPpi;
    const TPrintFailures failures = PrintToPdf(layout, print);
    // Both ends of the range count: 2-5 is reported as 4 pages. The line is printed even when
    // pictures failed, since PrintToPdf has returned by then.
    out(QStringLiteral("%1: %2 page(s)").arg(print.FileName).arg(last - first + 1));
    // For the failure line, the file name is put in front of the first error unless the error text
    // already contains it, so the name does not appear twice.
    if (failures.Count == 0) return 0;
    const QString firstFailure =
        failures.FirstError.contains(failures.FirstFile)
            ? failures.FirstError
            : QStringLiteral("\"%1\" (%2)").arg(failures.FirstFile, failures.FirstError);
    err(QCoreApplication::translate(
            "Cli", "%1 picture(s) could not be read and are not printed; the first: %2")
            .arg(failures.Count)
            .arg(firstFailure));
    return 1;
}

} // namespace

} // namespace quillo::cli

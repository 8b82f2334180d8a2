// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/print_pdf.h"

#include "base/exception.h"
#include "base/whole_file_writer.h"
#include "capture/print_job.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <optional>

namespace quillo {

// Prints the layout's pages through a TPrintJob into a file that only replaces the target on
// Commit. File errors are rethrown as one message naming the target, while unreadable pictures are
// merely returned.
TPrintFailures PrintToPdf(const TPrintLayout& Layout, const TPdfPrint& Print) {
    const QString cannot =
        QCoreApplication::translate("Capture", "Cannot write \"%1\".").arg(Print.FileName);
    // The PDF is there whole, or the file is as it was.
    std::optional<WholeFileWriter> file;
    try {
        file.emplace(Print.FileName);
    } catch (const FileWriteError& e) {
        throw Exception(cannot + QLatin1Char(' ') + e.Reason());
    }
    TPrintFailures failures;
    {
        // The block destroys the job and the writer before Commit, so nothing can write to the
        // device any more; the failures are copied out first.
        QPdfWriter writer(&file->Device());
        writer.setResolution(Print.Dpi);
        writer.setTitle(Print.Title);
        writer.setCreator(QString());
        TPrintJob::PrepareDevice(writer, Layout.PageSetup());
        TPrintJob job(Layout, Print.LayoutPpi, Print.LayoutPpi);
        job.SetMaxPpi(Print.Dpi);
        job.Run(writer, Print.First, Print.Last);
        failures = job.Failures();
    }
    try {
        file->Commit();
    } catch (const FileWriteError& e) {
        throw Exception(cannot + QLatin1Char(' ') + e.Reason());
    }
    return failures;
}

} // namespace quillo

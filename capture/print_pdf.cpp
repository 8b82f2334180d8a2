/*
 * Writes the chosen pages to a PDF through the ordinary print job, committing the file only once
 * the job has succeeded.
 */
#include "capture/print_pdf.h"

#include "base/exception.h"
#include "capture/print_job.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace quillo {

void PrintToPdf(const TPrintLayout& Layout, const TPdfPrint& Print) {
    const QString cannot = QStringLiteral("Cannot write \"%1\".").arg(Print.FileName);
    QSaveFile file(Print.FileName);
    if (!file.open(QIODevice::WriteOnly)) throw Exception(cannot);
    {
        // The inner block destroys the writer, which writes into file, before the commit. An
        // exception from Run skips the commit.
        QPdfWriter writer(&file);
        writer.setResolution(Print.Dpi);
        writer.setTitle(Print.Title);
        writer.setCreator(QString());
        TPrintJob::PrepareDevice(writer, Layout.PageSetup());
        TPrintJob job(Layout, Print.LayoutPpi, Print.LayoutPpi);
        job.SetMaxPpi(Print.Dpi);
        job.Run(writer, Print.First, Print.Last);
    }
    if (!file.commit()) throw Exception(cannot);
}

} // namespace quillo

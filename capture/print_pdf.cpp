// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/print_pdf.h"

#include "base/exception.h"
#include "capture/print_job.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QSaveFile>

namespace quillo {

TPrintFailures PrintToPdf(const TPrintLayout& Layout, const TPdfPrint& Print) {
    const QString cannot =
        QCoreApplication::translate("Capture", "Cannot write \"%1\".").arg(Print.FileName);
    QSaveFile file(Print.FileName);
    if (!file.open(QIODevice::WriteOnly)) throw Exception(cannot);
    TPrintFailures failures;
    {
        QPdfWriter writer(&file);
        writer.setResolution(Print.Dpi);
        writer.setTitle(Print.Title);
        writer.setCreator(QString());
        TPrintJob::PrepareDevice(writer, Layout.PageSetup());
        TPrintJob job(Layout, Print.LayoutPpi, Print.LayoutPpi);
        job.SetMaxPpi(Print.Dpi);
        job.Run(writer, Print.First, Print.Last);
        failures = job.Failures();
    }
    if (!file.commit()) throw Exception(cannot);
    return failures;
}

} // namespace quillo

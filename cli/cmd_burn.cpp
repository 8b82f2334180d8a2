// SPDX-License-Identifier: GPL-3.0-or-later
// "burn": generates the web album of an album into the CD staging folder and writes it to a
// disc, as the CD job of the publishing wizard does. "stdio:/path/file.iso" as the device
// writes an image file.
#include "base/exception.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "cli/command.h"
#include "cli/web_album_step.h"
#include "sharing/cd_job.h"
#include "webalbum/publish_record.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

namespace quillo::cli {

namespace {

int runBurn(const CliArguments& args);

const CliCommand Burn{
    .name = "burn",
    .arguments = "TITLE",
    .summary = "burn the web album of album TITLE on the recorder DEVICE (stdio:FILE writes an "
               "image file); --list prints the recorders",
    .options = {CliOption::value("device", "DEVICE", "the recorder (see --list)").required(),
                CliOption::value("template", "NAME", "the web album's template"),
                CliOption::value("label", "TEXT", "the disc's label (the album's title)"),
                CliOption::flag("no-autorun", "writes no autorun file"),
                CliOption::flag("keep-location", "photos keep their GPS position"),
                CliOption::flag("list", "prints the recorders").alone()},
    .run = runBurn,
    .order = 75};
const CliRegistrar registrar(Burn);

int runBurn(const CliArguments& args) {
    if (args.isSet(QStringLiteral("list"))) {
        for (const TRecorder& r : TCdBurner::Recorders())
            out(r.Address + QLatin1Char('\t') + r.Name.trimmed());
        return 0;
    }
    InitGlobals();
    auto done = qScopeGuard([] {
        Options->Discard();
        DoneGlobals();
    });

    // The web album, made by the publishing command's own steps into the emptied staging
    // folder. The CD job's album carries no title or description of its own.
    const QString staging = PrepareStagingFolder();
    const QString title = args.at(0);
    QStringList publish{
        title,     QStringLiteral("--out"),         staging,  QStringLiteral("--title"),
        QString(), QStringLiteral("--description"), QString()};
    if (const auto name = args.value(QStringLiteral("template")))
        publish << QStringLiteral("--template") << *name;
    if (args.isSet(QStringLiteral("keep-location"))) publish << QStringLiteral("--keep-location");
    const WebAlbumMade made = makeWebAlbum(publish);
    // The disc carries the web album alone, not the generator's bookkeeping.
    if (QFile record(TPublishRecord::FileName(staging)); record.exists() && !record.remove())
        throw Exception(QCoreApplication::translate("Cli", "Cannot delete file \"%1\". %2")
                            .arg(record.fileName(), record.errorString()));
    if (!args.isSet(QStringLiteral("no-autorun"))) WriteAutorun(staging);

    TCdBurner::TRequest request;
    request.Address = args.valueOr(QStringLiteral("device"), QString());
    request.Folder = staging;
    request.VolumeId = args.valueOr(QStringLiteral("label"), title);
    request.Erase = Options->Option(OptionKey::ClearCD).AsBoolean();
    request.Eject = Options->Option(OptionKey::EjectCD).AsBoolean();
    TBurnPhase shown = TBurnPhase::Done;
    BurnFolder(request, [&](TBurnPhase phase, qint64, qint64) {
        if (phase != shown) {
            shown = phase;
            if (phase == TBurnPhase::Preparing)
                out(QCoreApplication::translate("Cli", "Preparing CD-ROM..."));
            if (phase == TBurnPhase::Erasing)
                out(QCoreApplication::translate("Cli", "Clearing CD-ROM..."));
            if (phase == TBurnPhase::Writing)
                out(QCoreApplication::translate("Cli", "Burning CD-ROM..."));
        }
        return false;
    });
    if (!made.Incomplete.isEmpty()) { // the disc is written, with the failure marks
        err(made.Incomplete);
        return 1;
    }
    out(QCoreApplication::translate("Cli", "The Album CD is successfully created."));
    return 0;
}

} // namespace

} // namespace quillo::cli

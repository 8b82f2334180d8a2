// "burn": generates the web album of an album into the CD staging folder and writes it to a
// disc, as the CD job of the publishing wizard does. "stdio:/path/file.iso" as the device
// writes an image file.
#include "base/exception.h"
#include "base/globals.h"
#include "base/option_keys.h"
#include "cli/command.h"
#include "sharing/cd_job.h"
#include "webalbum/publish_record.h"

#include <QFile>
#include <QScopeGuard>

namespace quillo::cli {

namespace {

int runBurn(const QStringList& args);

const CliCommand Burn{
    "burn",
    "burn TITLE --device DEVICE [--template NAME] [--label TEXT] [--no-autorun] | burn --list",
    "burn the web album of album TITLE on the recorder DEVICE (stdio:FILE writes an image "
    "file); --list prints the recorders",
    runBurn, 75};
const CliRegistrar registrar(Burn);

struct BurnOptions {
    QString title, device, templateName;
    std::optional<QString> label;
    bool autorun = true;
    bool list = false;
};

bool parse(const QStringList& args, BurnOptions& o) {
    if (args == QStringList{QStringLiteral("--list")}) {
        o.list = true;
        return true;
    }
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return false;
    o.title = args.first();
    for (int i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--no-autorun")) {
            o.autorun = false;
            continue;
        }
        if (i + 1 >= args.size()) return false;
        const QString value = args[++i];
        if (option == QLatin1String("--device"))
            o.device = value;
        else if (option == QLatin1String("--template"))
            o.templateName = value;
        else if (option == QLatin1String("--label"))
            o.label = value;
        else
            return false;
    }
    return !o.device.isEmpty();
}

int runBurn(const QStringList& args) {
    BurnOptions o;
    if (!parse(args, o)) return usageError(Burn);
    if (o.list) {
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
    QStringList publish{
        o.title,   QStringLiteral("--out"),         staging,  QStringLiteral("--title"),
        QString(), QStringLiteral("--description"), QString()};
    if (!o.templateName.isEmpty()) publish << QStringLiteral("--template") << o.templateName;
    const CliCommand* generator = CliRegistry::find(QStringLiteral("publish"));
    if (!generator) throw Exception(QStringLiteral("The web album generator is missing."));
    const int generated = generator->run(publish);
    if (generated != 0) return generated;
    // The disc carries the web album alone, not the generator's bookkeeping.
    if (QFile record(TPublishRecord::FileName(staging)); record.exists() && !record.remove())
        throw Exception(QStringLiteral("Cannot delete file \"%1\". %2")
                            .arg(record.fileName(), record.errorString()));
    if (o.autorun) WriteAutorun(staging);

    TCdBurner::TRequest request;
    request.Address = o.device;
    request.Folder = staging;
    request.VolumeId = o.label.value_or(o.title);
    request.Erase = Options->Option(OptionKey::ClearCD).AsBoolean();
    request.Eject = Options->Option(OptionKey::EjectCD).AsBoolean();
    TBurnPhase shown = TBurnPhase::Done;
    BurnFolder(request, [&](TBurnPhase phase, qint64, qint64) {
        if (phase != shown) {
            shown = phase;
            if (phase == TBurnPhase::Preparing) out(QStringLiteral("Preparing CD-ROM..."));
            if (phase == TBurnPhase::Erasing) out(QStringLiteral("Clearing CD-ROM..."));
            if (phase == TBurnPhase::Writing) out(QStringLiteral("Burning CD-ROM..."));
        }
        return false;
    });
    out(QStringLiteral("The Album CD is successfully created."));
    return 0;
}

} // namespace

} // namespace quillo::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// Picture commands: convert, filter, thumbs, rotate, crop, redeye.
#include "base/exception.h"
#include "base/globals.h"
#include "base/natural_order.h"
#include "base/option_keys.h"
#include "base/options.h"
#include "base/outside_names.h"
#include "cli/command.h"
#include "imaging/crop_tool.h"
#include "imaging/decode_pool.h"
#include "imaging/filter_batch.h"
#include "imaging/image_filter.h"
#include "imaging/lossless_jpeg.h"
#include "imaging/picture_pages.h"
#include "imaging/picture_save.h"
#include "imaging/redeye.h"
#include "imaging/rgb_image.h"
#include "imaging/thumbnail.h"
#include "imaging/thumbnail_cache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <vector>

namespace quillo::cli {

namespace {

// Words a failed load for the commands here. The reason is put in brackets only when there is one,
// so a caller without details can leave out Why and no empty "()" appears.
QString cannotRead(const QString& FileName, const TLoadFailure& Why = TLoadFailure()) {
    const QString reason = Why.Describe();
    return reason.isEmpty()
               ? QCoreApplication::translate("Cli", "Cannot read the picture \"%1\".").arg(FileName)
               : QCoreApplication::translate("Cli", "Cannot read the picture \"%1\" (%2).")
                     .arg(FileName, reason);
}

// Declared ahead because the command constants below store these addresses. The result is the
// command's exit code, 0 for success and 1 where a failure has been printed; wrong usage goes
// through usageError instead.
int runConvert(const CliArguments& args);
int runFilter(const CliArguments& args);
int runThumbs(const CliArguments& args);
int runRotate(const CliArguments& args);
int runCrop(const CliArguments& args);
int runRedEye(const CliArguments& args);

const CliCommand convertCommand{.name = "convert",
                                .arguments = "IN OUT",
                                .summary = "reads a picture and writes it in the format of OUT's "
                                           "extension (bmp, jpg, png, psd, tga, tiff)",
                                .run = runConvert,
                                .order = 60};
const CliCommand filterCommand{
    .name = "filter",
    .arguments = "KEY FILE...",
    .summary = "applies a filter to picture files in place (lighten, darken, morecontrast, "
               "lesscontrast, soften, sharpen, blur, grayscale, autolevels)",
    .run = runFilter,
    .order = 61};
const CliCommand thumbsCommand{
    .name = "thumbs",
    .arguments = "DIR",
    .summary = "makes thumbnails of the pictures of DIR on the two decode workers, in name order, "
               "as the picture lists do: through the desktop's shared thumbnail cache unless "
               "--no-cache or the UseThumbnailCache setting is false; prints \"name WxH -> wxh\" "
               "per file",
    .options = {CliOption::value("box", "N", "the side of the thumbnail box in pixels (128)")
                    .range(1, 4096),
                CliOption::value("out", "DIR", "writes each thumbnail there as NAME.png"),
                CliOption::flag("no-cache", "neither reads nor writes the shared cache")},
    .run = runThumbs,
    .order = 62};

// The edits of "rotate", in the order of its usage.
const struct {
    // The option's name, used twice: editOptions makes the flag from it and runRotate asks for the
    // flag by it. A new edit therefore needs just one more row.
    const char* Name;
    TOrientation Edit;
    const char* Help;
} kEdits[] = {{"cw", TOrientation::Rotate90, "a quarter turn clockwise"},
              {"ccw", TOrientation::Rotate270, "a quarter turn counter-clockwise"},
              {"half", TOrientation::Rotate180, "a half turn"},
              {"flip-h", TOrientation::FlipHorizontal, "mirrors left and right"},
              {"flip-v", TOrientation::FlipVertical, "mirrors top and bottom"}};

// Puts the flags in one required group, "edit". It runs while rotateCommand is being initialised,
// which works because kEdits holds only constants and so is ready before that.
std::vector<CliOption> editOptions() {
    std::vector<CliOption> options;
    for (const auto& e : kEdits)
        options.push_back(
            CliOption::flag(QLatin1String(e.Name), QLatin1String(e.Help)).group("edit").required());
    return options;
}

const CliCommand rotateCommand{
    .name = "rotate",
    .arguments = "FILE...",
    .summary = "turns or mirrors picture files in place as they are shown; JPEG files without "
               "loss where their size allows; prints \"FILE lossless|reencoded|rewritten\" per "
               "file",
    .options = editOptions(),
    .run = runRotate,
    .order = 63,
    .optionsFirst = true};

const CliCommand cropCommand{
    .name = "crop",
    .arguments = "FILE X Y W H",
    .summary = "cuts a picture file in place to the rectangle of W x H pixels whose top left "
               "corner is X, Y in the picture as shown; a JPEG keeps its compressed blocks where X "
               "and Y lie on its MCU boundaries (8 or 16 pixels), else it is encoded again; prints "
               "\"FILE lossless|reencoded|rewritten\"",
    .run = runCrop,
    .order = 64,
    .positionalAfterFirst = true};
const CliCommand redEyeCommand{
    .name = "redeye",
    .arguments = "FILE X Y W H",
    .summary = "takes the red out of the red eyes inside the box of W x H pixels at X, Y in the "
               "picture as shown and writes the file in place; prints \"FILE N\" with the number "
               "of pixels changed (the file is left alone when that is 0)",
    .run = runRedEye,
    .order = 65,
    .positionalAfterFirst = true};

// The registrars have to stay below the command constants: objects of one source file are
// initialised from top to bottom, so a registrar placed higher would be given a command that is
// not built yet.
const CliRegistrar registerConvert(convertCommand);
const CliRegistrar registerCrop(cropCommand);
const CliRegistrar registerRedEye(redEyeCommand);
const CliRegistrar registerRotate(rotateCommand);
const CliRegistrar registerFilter(filterCommand);
const CliRegistrar registerThumbs(thumbsCommand);

// Loads the picture completely before the output is touched, so an unreadable IN leaves OUT as it
// was.
int runConvert(const CliArguments& args) {
    TRGBImage image;
    TLoadFailure why;
    if (!image.LoadFromFile(args.at(0), &why)) {
        err(cannotRead(args.at(0), why));
        return 1;
    }
    QString failure;
    if (!image.SaveToFile(args.at(1), &failure)) { // an unwritable extension throws its own
        err(SaveFailure(failure));                 // message
        return 1;
    }
    return 0;
}

int runFilter(const CliArguments& args) {
    const QString key = args.at(0);
    // Checked before the batch exists, so a mistyped key changes no file. The code after it relies
    // on usageError not returning.
    if (!IsImageFilterKey(key))
        args.usageError(QCoreApplication::translate("Cli", "unknown filter \"%1\": one of %2")
                            .arg(key, ImageFilterKeys().join(QStringLiteral(", "))));
    // Two files at a time on the decode workers, as the desktop's batch; the first failure in
    // the order given is the one reported.
    const QStringList files = args.positional().mid(1);
    // Results are asked for by the index in files, which has the key cut off. With "filter blur
    // a.png b.png", a.png is index 0 here though it is argument 1.
    TFilterBatch batch(key, files);
    batch.Start();
    CliFailures failures;
    // Wait(i) is called in argument order, so messages keep that order even when a later file
    // finishes first. A failure is noted and the loop goes on to the remaining files.
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        switch (batch.Wait(i)) {
        case FilterFileResult::Written:
            break;
        case FilterFileResult::Unreadable:
            // The batch result gives only the kind of failure here, so cannotRead is called
            // without details.
            failures.add(cannotRead(file));
            break;
        case FilterFileResult::Unsupported:
            failures.add(file + QStringLiteral(": ") + TRGBImage::UnwritableMessage(file));
            break;
        case FilterFileResult::WriteFailed:
            failures.add(file + QStringLiteral(": ") + SaveFailure(batch.Reason(i)));
            break;
        case FilterFileResult::SeveralPages:
            // The page count is not part of the result, so it is read from the file again for the
            // message.
            failures.add(SeveralPagesMessage(file, PicturePageCount(file)));
            break;
        }
    }
    return failures.report(files.size(), QStringLiteral("changed"));
}

// Tries two routes per file: the JPEG transform first, then loading, turning and saving the whole
// picture. A file that fails is noted and the next one is still processed.
int runRotate(const CliArguments& args) {
    // Normal is only a starting value. The options form a required group, so one of the flags is
    // expected to replace it.
    TOrientation edit = TOrientation::Normal;
    for (const auto& e : kEdits)
        if (args.isSet(QLatin1String(e.Name))) edit = e.Edit;
    const QStringList& files = args.positional();
    CliFailures failures;
    for (const QString& file : files) {
        // Failed is also the value for files that are not JPEG: it matches none of the tests
        // below, so these files take the general route just like a JPEG the transform could not
        // handle.
        TJpegTransformResult jpeg = TJpegTransformResult::Failed;
        QString reason;
        if (TRGBImage::FormatOf(file) == TImageFormat::Jpg ||
            QFileInfo(file).suffix().toLower() == "jpeg")
            jpeg = TransformJpegFile(file, file, edit, &reason);
        // The transform had the same path as source and target, so the file is already done.
        // Without the continue here and after "reencoded", the general route would turn it again,
        // and "cw" would end as a half turn.
        if (jpeg == TJpegTransformResult::Lossless) {
            out(file + QStringLiteral(" lossless"));
            continue;
        }
        if (jpeg == TJpegTransformResult::Reencoded) {
            out(file + QStringLiteral(" reencoded"));
            continue;
        }
        // Stops here instead of falling through, so a damaged JPEG is not decoded and written over
        // by the general route.
        if (jpeg == TJpegTransformResult::Damaged) {
            failures.add(QCoreApplication::translate("Cli", "%1: The picture is damaged: %2")
                             .arg(file, reason));
            continue;
        }
        // Refused before loading, so the file stays untouched. A count of 1 or less goes on, and
        // the load then decides whether the file is readable.
        if (const int pages = PicturePageCount(file); pages > 1) {
            failures.add(SeveralPagesMessage(file, pages));
            continue;
        }
        TRGBImage image;
        TLoadFailure unread;
        if (!image.LoadFromFile(file, &unread)) {
            failures.add(cannotRead(file, unread));
            continue;
        }
        image.Orient(edit);
        QString why;
        // SaveToFile throws for an extension it cannot write, which would end the loop. Testing
        // the format first turns that into a failure of this one file.
        if (TRGBImage::FormatOf(file) == TImageFormat::None)
            failures.add(file + QStringLiteral(": ") + TRGBImage::UnwritableMessage(file));
        else if (!image.SaveToFile(file, &why))
            failures.add(file + QStringLiteral(": ") + SaveFailure(why));
        else
            out(file + QStringLiteral(" rewritten"));
    }
    return failures.report(files.size(), QStringLiteral("changed"));
}

// The rectangle X Y W H of the arguments after FILE; a usage error unless X and Y are whole
// numbers from 0 and W and H from 1.
QRect rectangleArguments(const CliArguments& args) {
    const char* names[] = {"X", "Y", "W", "H"};
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Argument 0 is FILE, hence i + 1. toInt clears ok for text such as "10.5", an empty
        // string or a number too large for int.
        values[i] = args.at(i + 1).toInt(&ok);
        // X and Y may be 0, the picture's first column or row, but a width or height of 0 would
        // select nothing.
        const int least = i < 2 ? 0 : 1;
        if (!ok || values[i] < least)
            args.usageError(
                QCoreApplication::translate("Cli", "%1 must be a whole number from %2, not \"%3\"")
                    .arg(QLatin1String(names[i]))
                    .arg(least)
                    .arg(args.at(i + 1)));
    }
    // The last two values are a size, not a corner: "10 20 100 50" covers columns 10 to 109 and
    // rows 20 to 69.
    return QRect(values[0], values[1], values[2], values[3]);
}

// The picture of File for an edit of Rect: read, upright, with Rect inside it. Empty, with the
// line on standard error, when it cannot be read or Rect does not fit.
TRGBImage pictureFor(const QString& File, const QRect& Rect) {
    TRGBImage image;
    if (const int pages = PicturePageCount(File); pages > 1) {
        err(SeveralPagesMessage(File, pages));
        return image;
    }
    TLoadFailure why;
    if (!image.LoadFromFile(File, &why)) {
        err(cannotRead(File, why));
        return image;
    }
    // The edges count as inside. In an 800x600 picture, 640x480 at 160,120 ends at column 799 and
    // row 599 and is accepted; at 161,120 it is refused.
    if (!QRect(0, 0, image.Width(), image.Height()).contains(Rect)) {
        err(QCoreApplication::translate(
                "Cli", "%1: the rectangle %2x%3 at %4,%5 is not inside the picture (%6x%7).")
                .arg(File)
                .arg(Rect.width())
                .arg(Rect.height())
                .arg(Rect.x())
                .arg(Rect.y())
                .arg(image.Width())
                .arg(image.Height()));
        // Comes after the message, which still needs the width and height, and turns the loaded
        // picture into the empty result that callers take as failure.
        image.Clear();
    }
    return image;
}

// Image written over File in the format of its extension; false, with the line on standard
// error, when it cannot be.
bool writeBack(const TRGBImage& Image, const QString& File) {
    // Keeps an extension that cannot be written from reaching SaveToFile, which would throw, so
    // callers get false and a printed line.
    if (TRGBImage::FormatOf(File) == TImageFormat::None) {
        err(File + QStringLiteral(": ") + TRGBImage::UnwritableMessage(File));
        return false;
    }
    QString why;
    if (Image.SaveToFile(File, &why)) return true;
    err(File + QStringLiteral(": ") + SaveFailure(why));
    return false;
}

// Gives a JPEG to the block-level crop first and decodes the whole picture only when that reports
// Failed. Both routes write over the file itself.
int runCrop(const CliArguments& args) {
    const QString file = args.at(0);
    const QRect rect = rectangleArguments(args);
    if (TRGBImage::FormatOf(file) == TImageFormat::Jpg ||
        QFileInfo(file).suffix().toLower() == "jpeg") {
        QString reason;
        // Normal asks for no turn along with the crop. The three results that settle the matter
        // return from inside the switch, so only Failed gets past it.
        switch (CropJpegFile(file, file, TOrientation::Normal, rect, &reason)) {
        case TJpegTransformResult::Lossless:
            out(file + QStringLiteral(" lossless"));
            return 0;
        case TJpegTransformResult::Reencoded:
            out(file + QStringLiteral(" reencoded"));
            return 0;
        case TJpegTransformResult::Damaged:
            err(QCoreApplication::translate("Cli", "%1: The picture is damaged: %2")
                    .arg(file, reason));
            return 1;
        case TJpegTransformResult::Failed:
            break; // no JPEG inside, or a rectangle outside: the general route says which
        }
    }
    TRGBImage image = pictureFor(file, rect);
    // The order matters: evaluation stops at the first step that fails, so the file is written
    // only after a successful load and crop.
    if (!image.HasImage() || !CropPicture(image, rect) || !writeBack(image, file)) return 1;
    out(file + QStringLiteral(" rewritten"));
    return 0;
}

// Works on the decoded picture only; unlike crop it has no separate JPEG route, so a changed JPEG
// is encoded again.
int runRedEye(const CliArguments& args) {
    const QString file = args.at(0);
    const QRect box = rectangleArguments(args);
    TRGBImage image = pictureFor(file, box);
    if (!image.HasImage()) return 1;
    const int changed = ReduceRedEye(image, box);
    // With 0 changed pixels the write is skipped and the file keeps its exact bytes, yet "FILE 0"
    // is still printed and the command succeeds. After a failed write no count is printed.
    if (changed > 0 && !writeBack(image, file)) return 1;
    out(QStringLiteral("%1 %2").arg(file).arg(changed));
    return 0;
}

// The entries of PictureExtensions are compared whole and with their dot, in either case, so
// "A.JPG" matches an entry ".jpg". A name without an extension leaves just "." and is refused by
// the size test.
bool isPictureName(const QString& Name) {
    const QString suffix = QLatin1Char('.') + QFileInfo(Name).suffix();
    return suffix.size() > 1 &&
           PictureExtensions.split(QLatin1Char('|')).contains(suffix, Qt::CaseInsensitive);
}

// Lists the pictures, reads one setting, lets the decode workers fill one result slot per picture,
// and prints after the last has finished, so the output follows the sorted names and not the order
// of completion.
int runThumbs(const CliArguments& args) {
    const QString dir = args.at(0);
    const QString outDir = args.valueOr(QStringLiteral("out"), QString());
    const int box = args.integer(QStringLiteral("box"), 128);
    const bool noCache = args.isSet(QStringLiteral("no-cache"));
    if (!QFileInfo(dir).isDir())
        args.usageError(
            QCoreApplication::translate("Cli", "the folder \"%1\" does not exist").arg(dir));
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    if (!outDir.isEmpty() && !QDir().mkpath(outDir))
        throw Exception(
            QCoreApplication::translate("Cli", "Cannot create the folder \"%1\".").arg(outDir));

    QStringList names;
    QHash<QString, QString> paths; // a name that is not UTF-8 is read through its alias
    for (const QFileInfo& entry : FolderEntries(dir))
        if (entry.isFile() && isPictureName(entry.fileName())) {
            names << entry.fileName();
            paths.insert(entry.fileName(), entry.filePath());
        }
    // Only the names are sorted; paths is looked up by name, so each name still finds its file
    // afterwards.
    SortNatural(names);

    // The settings are only read here, never written back.
    InitGlobals();
    // Options is used only between InitGlobals and DoneGlobals, so the setting is copied into a
    // plain bool that the rest of the method can use.
    const bool useCache = !noCache && Options->Option(OptionKey::UseThumbnailCache).AsBoolean();
    Options->Discard();
    DoneGlobals();
    // A null pointer stands for "no cache" and reaches the loader through cache.get(). Each job
    // copies the shared pointer, so the cache lives as long as a job may use it.
    const std::shared_ptr<const TThumbnailCache> cache =
        useCache ? std::make_shared<const TThumbnailCache>() : nullptr;

    struct Outcome {
        ThumbnailResult Result;
        // Starts as true so that a thumbnail that was not to be written, because there is no
        // output folder or the load failed, does not count as a failed write.
        bool Written = true;
        QString Why; // of a thumbnail that could not be written
    };
    // Sized in full before the first job starts and not resized later: the jobs hold pointers to
    // the elements, which growing the vector could move.
    std::vector<Outcome> outcomes(names.size()); // one slot per job: no sharing between workers
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString source = paths.value(names[i]);
        // The extension is added to the full name, so "a.jpg" and "a.bmp" become "a.jpg.png" and
        // "a.bmp.png" and do not overwrite each other.
        const QString target =
            outDir.isEmpty() ? QString() : QDir(outDir).filePath(names[i] + QStringLiteral(".png"));
        Outcome* slot = &outcomes[size_t(i)];
        // The captures are copies because source, target and slot end with this loop pass, while
        // the job may run later. The slot pointer leads to outcomes, which outlives the jobs
        // thanks to the wait below.
        DecodePool::instance().submit([source, target, box, slot, cache] {
            slot->Result = LoadThumbnailThroughCache(cache.get(), source, box, box);
            if (slot->Result.Ok && !target.isEmpty()) {
                TRGBImage image;
                // Saving is tried only after the conversion worked. If the conversion fails, Why
                // stays empty and Written alone records the failure.
                slot->Written = image.AssignBitmap(slot->Result.Picture) &&
                                image.SaveToFile(target, &slot->Why);
            }
        });
    }
    // Needed before outcomes is read or destroyed: the workers write to it without a lock, and
    // this wait is what makes reading it below correct.
    DecodePool::instance().waitForDone();

    CliFailures unwritten;
    int failed = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Outcome& o = outcomes[size_t(i)];
        // A picture that failed has no sizes to print, so it is counted and skipped. The line goes
        // out at the picture's place in the sorted list.
        if (!o.Result.Ok) {
            out(QCoreApplication::translate("Cli", "%1 failed: %2").arg(names[i], o.Result.Error));
            ++failed;
            continue;
        }
        out(QStringLiteral("%1 %2x%3 -> %4x%5")
                .arg(names[i])
                .arg(o.Result.ImageSize.width())
                .arg(o.Result.ImageSize.height())
                .arg(o.Result.Picture.width())
                .arg(o.Result.Picture.height()));
        // The size line is printed even when saving failed, since the thumbnail itself was made;
        // the failed write is gathered separately.
        if (!o.Written) unwritten.add(names[i] + QStringLiteral(": ") + SaveFailure(o.Why));
    }
    // With nothing unread, the exit code depends on the writes alone. A folder without pictures
    // also ends here, with a total of 0.
    if (failed == 0) return unwritten.report(names.size(), QStringLiteral("written"));
    // The failures are listed on standard output, in their place among the others.
    err(QCoreApplication::translate(
            "Cli", "%1 of %2 picture(s) could not be read; they have no thumbnails.")
            .arg(failed)
            .arg(names.size()));
    return 1;
}

} // namespace

} // namespace quillo::cli

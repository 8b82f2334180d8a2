// SPDX-License-Identifier: GPL-3.0-or-later
#include "webalbum/web_album_generator.h"

#include "base/exception.h"
#include "base/helper.h"
#include "base/outside_names.h"
#include "base/regular_file.h"
#include "base/whole_file_writer.h"
#include "imaging/decode_pool.h"
#include "webalbum/picture_files.h"
#include "webalbum/publish_record.h"
#include "webalbum/web_album_pages.h"
#include "webalbum/webalbum_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QScopeGuard>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

namespace quillo {

namespace {

struct PictureJobResult {
    TPictureSizes Sizes;
    QString Error; // non-empty: the run fails with this message
};

void createAlbumFolders(const QString& folder) {
    QDir().mkpath(folder); // failures surface when the first file cannot be written
    QDir().mkpath(folder + QStringLiteral("ThumbNails"));
    QDir().mkpath(folder + QStringLiteral("Photos"));
}

// A page whose file already holds exactly these bytes is left alone: re-publishing then
// replaces (and syncs to disk) only the pages that changed.
void savePage(const QString& fileName, const QStringList& lines) {
    const QByteArray bytes = TWebAlbumPages::PageBytes(lines);
    if (QFile current(fileName); current.size() == bytes.size() &&
                                 current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return;
    WholeFileWriter::WriteFile(fileName, bytes);
}

// A template may come from anywhere: a link in its folder could name any file of the user, so
// only regular files are copied (a FIFO would make the copy wait forever, a device gives an
// empty or endless file). The record learns each file copied.
void copyTemplateFiles(const QString& templateFolder, const QString& folder,
                       TPublishRecord& record) {
    // By the file system's own names: a name that is not UTF-8 is copied as it is.
    const QByteArray into = QFile::encodeName(folder);
    for (const QFileInfo& file : FolderEntries(templateFolder)) {
        if (file.isDir() && !file.isSymLink()) continue;
        if (!IsRegularEntry(file)) {
            qCInfo(lcWebAlbum) << "not copied, not a regular file:" << file.absoluteFilePath();
            continue;
        }
        const QByteArray source = RawPathOf(file);
        const QByteArray target = into + source.mid(source.lastIndexOf('/') + 1);
        // Failures are skipped file by file.
        QString why;
        if (CopyRegularFile(source, target, &why))
            record.Wrote(QFile::decodeName(target));
        else
            qCInfo(lcWebAlbum) << "not copied:" << file.absoluteFilePath() << why;
    }
}

// The path with links resolved as far as it exists (the output folder may not exist yet).
QString resolvedPath(const QString& path) {
    QString head = QDir::cleanPath(QDir(path).absolutePath());
    QString tail;
    while (!QFileInfo::exists(head)) {
        const qsizetype slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) return QDir::cleanPath(path);
        tail.prepend(head.mid(slash));
        head.truncate(slash);
    }
    return QFileInfo(head).canonicalFilePath() + tail;
}

// Writing into the template's folder would copy each template file over itself (which
// destroys it) and mix the site with the template.
void refuseTemplateFolder(const QString& templateFolder, const QString& folder) {
    if (templateFolder.isEmpty()) return;
    const QString source = resolvedPath(templateFolder);
    const QString target = resolvedPath(folder);
    if (target == source || target.startsWith(AddBackslash(source)))
        throw Exception(
            QCoreApplication::translate("WebAlbumGenerator",
                                        "The web album cannot be created in the template folder "
                                        "\"%1\". Please choose another folder.")
                .arg(QDir::toNativeSeparators(folder)));
}

// Runs the picture work of every picture on the process-wide decode workers (two at most).
// Pictures that share a file name share their output files; the later one waits for the
// earlier one, so its files are the ones that stay. A job dropped by the pool unstarted reports
// a failure instead of leaving its result pending.
// A picture whose files the record shows as made from the same source with the same recipe is
// not made again (only names used by one picture of the run qualify: shared files depend on
// the order of the run). The record learns every picture made anew.
class PictureWork {
public:
    PictureWork(const TImagesList& pictures, const TWebAlbumPages& pages,
                const TSaveParameters& parameters, TPublishRecord& record)
        : FRecord(record) {
        QHash<QString, int> lastWithName;
        QHash<QString, int> uses;
        for (int i = 0; i < pictures.Count(); ++i)
            ++uses[TWebAlbumPages::PictureName(*pictures.Get(i))];
        for (int i = 0; i < pictures.Count(); ++i) {
            const TImageTemplate picture = *pictures.Get(i);
            const QString name = TWebAlbumPages::PictureName(picture);
            auto job = std::make_shared<Job>();
            job->Request =
                TPictureRequest{picture.FileName,
                                TWebAlbumPages::ThumbPath(parameters.Folder, name),
                                TWebAlbumPages::PhotoPath(parameters.Folder, name),
                                pages.ThumbBoxWidth(),
                                pages.ThumbBoxHeight(),
                                pages.ThumbDensity(),
                                parameters,
                                {picture.Caption, picture.Title, picture.Keywords, picture.Place}};
            const TFileStamp source = TFileStamp::Of(picture.FileName);
            const bool shared = uses.value(name) > 1;
            FPictures.push_back({job->Request, source, shared});
            if (const auto kept = shared ? std::nullopt : record.Current(job->Request, source)) {
                std::promise<PictureJobResult> ready;
                ready.set_value(PictureJobResult{*kept, {}});
                FResults.push_back(ready.get_future().share());
                FPictures.back().Kept = true;
                continue;
            }
            record.Forget(job->Request);
            job->Cancelled = FCancelled;
            if (const auto it = lastWithName.constFind(name); it != lastWithName.constEnd())
                job->Before = FResults[size_t(*it)];
            lastWithName.insert(name, i);
            FResults.push_back(job->Promise.get_future().share());
            DecodePool::instance().submit([job] { job->run(); });
        }
    }
    ~PictureWork() {
        FCancelled->store(true);
        for (const auto& result : FResults)
            result.wait(); // jobs still queued end at once
    }
    PictureWork(const PictureWork&) = delete;
    PictureWork& operator=(const PictureWork&) = delete;

    // Waits for picture i; throws its failure.
    TPictureSizes result(int i) {
        const PictureJobResult r = FResults[size_t(i)].get();
        if (!r.Error.isEmpty()) throw Exception(r.Error);
        const Picture& p = FPictures[size_t(i)];
        if (!p.Kept && !p.Shared) FRecord.Remember(p.Request, p.Source, r.Sizes);
        FRecord.Wrote(p.Request.ThumbPath);
        FRecord.Wrote(p.Request.PhotoPath);
        return r.Sizes;
    }

private:
    struct Picture {
        TPictureRequest Request;
        TFileStamp Source;
        bool Shared = false;
        bool Kept = false;
    };

    struct Job {
        TPictureRequest Request;
        std::shared_future<PictureJobResult> Before;
        std::shared_ptr<std::atomic<bool>> Cancelled;
        std::promise<PictureJobResult> Promise;
        bool Done = false;

        void run() {
            if (Before.valid())
                Before.wait(); // started earlier: the pool starts jobs in submission order
            PictureJobResult result;
            if (!Cancelled->load()) {
                try {
                    result.Sizes = MakePictureFiles(Request);
                } catch (const std::exception& e) {
                    result.Error = QString::fromUtf8(e.what());
                }
            }
            Done = true;
            Promise.set_value(result);
        }
        ~Job() {
            if (!Done)
                Promise.set_value(PictureJobResult{
                    {},
                    QCoreApplication::translate("WebAlbumGenerator",
                                                "The picture work was stopped before it ended.")});
        }
    };

    TPublishRecord& FRecord;
    std::vector<Picture> FPictures;
    std::shared_ptr<std::atomic<bool>> FCancelled = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::shared_future<PictureJobResult>> FResults;
};

} // namespace

void GenerateWebAlbum(const TTemplate& Template, const TImagesList& Pictures,
                      const TSaveParameters& Parameters, const TProgressFeedback& Progress,
                      QStringList* Unreadable) {
    TSaveParameters parameters = Parameters;
    parameters.Folder = AddBackslash(parameters.Folder);
    const QString& folder = parameters.Folder;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString galleryDate = locale.toString(now.date(), QLocale::ShortFormat) +
                                QLatin1Char(' ') + locale.toString(now.time(), QLocale::LongFormat);
    const TWebAlbumPages pages(Template, Pictures, parameters, galleryDate);
    // A callback answering false stops the run here, leaving what was written (a silent abort).
    const auto report = [&](const QString& file, int position, int maximum, const QString& action) {
        if (Progress && !Progress(Template, file, position, maximum, action)) throw Exception();
    };

    refuseTemplateFolder(Template.Folder, folder);
    createAlbumFolders(folder);
    TPublishRecord record;
    record.Load(folder);
    record.SetAlbum(parameters.Album);
    const auto saveRecord = qScopeGuard([&] { record.Save(); });
    const int n = Pictures.Count();
    QHash<QString, QSize> thumbByName;
    {
        PictureWork work(Pictures, pages, parameters, record);
        for (int i = 0; i < n; ++i) {
            const TImageTemplate picture = *Pictures.Get(i);
            const TPictureSizes sizes = work.result(i);
            if (Unreadable && !sizes.Photo.isValid()) *Unreadable << picture.FileName;
            thumbByName.insert(TWebAlbumPages::PictureName(picture), sizes.Thumb);
            const QString page = folder + TWebAlbumPages::PicturePageName(i);
            savePage(page, pages.PicturePage(i, sizes, QFileInfo(picture.FileName).size()));
            record.Wrote(page);
            report(picture.FileName, i, n - 1,
                   QCoreApplication::translate("WebAlbumGenerator", "Creating the album..."));
        }
    }

    const auto thumbSize = [&](int j) {
        return thumbByName.value(TWebAlbumPages::PictureName(*Pictures.Get(j)));
    };
    const int pageCount = pages.IndexPageCount();
    for (int p = 1; p <= pageCount; ++p) {
        const QString name = folder + TWebAlbumPages::IndexPageName(p);
        report(
            name, p, pageCount,
            QCoreApplication::translate("WebAlbumGenerator", "Creating the album index pages..."));
        savePage(name, pages.IndexPage(p, thumbSize));
        record.Wrote(name);
    }

    report(QString(), 0, 0,
           QCoreApplication::translate("WebAlbumGenerator", "Copying album graphics..."));
    copyTemplateFiles(Template.Folder, folder, record);
    record.RemoveStale();
}

} // namespace quillo

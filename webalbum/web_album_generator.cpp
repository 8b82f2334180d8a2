#include "webalbum/web_album_generator.h"

#include "app/exception.h"
#include "app/helper.h"
#include "webalbum/picture_files.h"
#include "webalbum/web_album_pages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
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

void savePage(const QString& fileName, const QStringList& lines) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    file.write(TWebAlbumPages::PageBytes(lines));
    if (!file.commit())
        throw Exception(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

void copyTemplateFiles(const QString& templateFolder, const QString& folder) {
    const QFileInfoList files =
        QDir(templateFolder)
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        const QString target = folder + file.fileName();
        QFile::remove(target);
        QFile::copy(file.absoluteFilePath(), target); // failures are skipped file by file
    }
}

// Runs the picture work of every picture on two workers. Pictures that share a file name share
// their output files; the later one waits for the earlier one, so it is the one that stays.
class PictureWork {
public:
    PictureWork(const TImagesList& pictures, const TWebAlbumPages& pages,
                const TSaveParameters& parameters) {
        FPool.setMaxThreadCount(2);
        QHash<QString, int> lastWithName;
        for (int i = 0; i < pictures.Count(); ++i) {
            const TImageTemplate picture = *pictures.Get(i);
            const QString name = TWebAlbumPages::PictureName(picture);
            TPictureRequest request{picture.FileName,
                                    TWebAlbumPages::ThumbPath(parameters.Folder, name),
                                    TWebAlbumPages::PhotoPath(parameters.Folder, name),
                                    pages.ThumbBoxWidth(),
                                    pages.ThumbBoxHeight(),
                                    parameters};
            QFuture<PictureJobResult> before;
            if (const auto it = lastWithName.constFind(name); it != lastWithName.constEnd())
                before = FJobs[size_t(*it)];
            lastWithName.insert(name, i);
            FJobs.push_back(QtConcurrent::run(&FPool, [request, before, this]() mutable {
                if (before.isValid())
                    before.waitForFinished(); // already running: the pool starts jobs in order
                PictureJobResult result;
                if (FCancelled.load()) return result;
                try {
                    result.Sizes = MakePictureFiles(request);
                } catch (const std::exception& e) {
                    result.Error = QString::fromUtf8(e.what());
                }
                return result;
            }));
        }
    }
    ~PictureWork() {
        FCancelled.store(true);
        FPool.clear();
        FPool.waitForDone();
    }

    // Waits for picture i; throws its failure.
    TPictureSizes result(int i) {
        const PictureJobResult r = FJobs[size_t(i)].result();
        if (!r.Error.isEmpty()) throw Exception(r.Error);
        return r.Sizes;
    }

private:
    std::atomic<bool> FCancelled{false};
    QThreadPool FPool;
    std::vector<QFuture<PictureJobResult>> FJobs;
};

} // namespace

void GenerateWebAlbum(const TTemplate& Template, const TImagesList& Pictures,
                      const TSaveParameters& Parameters, const TProgressFeedback& Progress) {
    TSaveParameters parameters = Parameters;
    parameters.Folder = AddBackslash(parameters.Folder);
    const QString& folder = parameters.Folder;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString galleryDate = locale.toString(now.date(), QLocale::ShortFormat) +
                                QLatin1Char(' ') + locale.toString(now.time(), QLocale::LongFormat);
    const TWebAlbumPages pages(Template, Pictures, parameters, galleryDate);
    const auto report = [&](const QString& file, int position, int maximum, const QString& action) {
        if (Progress) Progress(Template, file, position, maximum, action);
    };

    createAlbumFolders(folder);
    const int n = Pictures.Count();
    QHash<QString, QSize> thumbByName;
    {
        PictureWork work(Pictures, pages, parameters);
        for (int i = 0; i < n; ++i) {
            const TImageTemplate picture = *Pictures.Get(i);
            const TPictureSizes sizes = work.result(i);
            thumbByName.insert(TWebAlbumPages::PictureName(picture), sizes.Thumb);
            savePage(folder + TWebAlbumPages::PicturePageName(i),
                     pages.PicturePage(i, sizes, QFileInfo(picture.FileName).size()));
            report(picture.FileName, i, n - 1, QStringLiteral("Creating the album..."));
        }
    }

    const auto thumbSize = [&](int j) {
        return thumbByName.value(TWebAlbumPages::PictureName(*Pictures.Get(j)));
    };
    const int pageCount = pages.IndexPageCount();
    for (int p = 1; p <= pageCount; ++p) {
        const QString name = folder + TWebAlbumPages::IndexPageName(p);
        report(name, p, pageCount, QStringLiteral("Creating the album index pages..."));
        savePage(name, pages.IndexPage(p, thumbSize));
    }

    report(QString(), 0, 0, QStringLiteral("Copying album graphics..."));
    copyTemplateFiles(Template.Folder, folder);
}

} // namespace quillo

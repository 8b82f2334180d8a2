// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decodes pictures for the image viewer on the decode pool, ahead of need: a quick preview
// fitted into the view (JPEG at a reduced DCT scale) for the first paint, and the full picture
// for zooming and editing. The viewer asks for the shown picture and its neighbours; whatever
// is ready when a picture is shown is used at once.
//
// Threads: owned and used on the UI thread. Decodes run on DecodePool workers and only fill
// their own result slot; OnReady is then called on the UI thread from the event loop. Results
// of pictures forgotten meanwhile (Retain, destruction) are dropped; a running decode is not
// stopped, its result is simply never used.
#include "imaging/rgb_image.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace quillo {

class TViewerLoader : public QObject {
    Q_OBJECT
public:
    explicit TViewerLoader(QObject* Parent = nullptr);
    ~TViewerLoader() override;

    // Starts what is not yet asked for FileName: a preview fitted into Box (JPEG only, and only
    // when Box is not empty) and, when Full, the whole picture. Higher priorities start first.
    void Request(const QString& FileName, QSize Box, bool Full, int Priority);

    // The preview when it has been decoded, else nullptr. FullSize receives the picture's size.
    std::shared_ptr<const TRGBImage> Preview(const QString& FileName,
                                             QSize* FullSize = nullptr) const;
    // Waits for the preview asked for FileName, when one was asked for and still runs.
    void WaitPreview(const QString& FileName);
    // True once the full decode of FileName has ended (read or not).
    bool FullDone(const QString& FileName) const;
    // Hands the full picture over and forgets it. Waits while its decode still runs, and decodes
    // right here when it was never asked for. Empty (HasImage false) when unreadable.
    TRGBImage TakeFull(const QString& FileName);

    // Forgets every picture not named here.
    void Retain(const QStringList& FileNames);

    // A decode of FileName ended (UI thread, from the event loop).
    std::function<void(const QString& FileName)> OnReady;

private:
    struct Slot;
    struct Entry {
        std::shared_ptr<Slot> Preview;
        std::shared_ptr<Slot> Full;
    };
    std::shared_ptr<Slot> start(const QString& FileName, QSize Box, int Priority);

    std::map<QString, Entry> FEntries;
};

} // namespace quillo

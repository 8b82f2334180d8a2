// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image viewer's side panel: what the shown picture's file says about it (date taken,
// camera and lens, exposure, ISO, focal length, pixel and file size, place, keywords) and a
// histogram of the picture as it is now, edits included.
//
// Thread: UI thread only.
#include "imaging/histogram.h"

#include <QWidget>

class QLabel;

namespace quillo {

class TPictureMetadata;
class TRGBImage;

// The texts the panel shows for a picture, one per field; empty where the file says nothing.
struct TPictureFacts {
    QString DateTaken;
    QString Camera;
    QString Lens;
    QString Exposure; // "1/250 s at f/2.8"
    QString Iso;
    QString FocalLength; // "50 mm (75 mm in 35 mm film)"
    QString PixelSize;   // "6000 x 4000 (24.0 MP)"
    QString FileSize;
    QString Place; // the picture's place words, then its GPS position
    QString Keywords;

    static TPictureFacts Of(const TPictureMetadata& Metadata, QSize PixelSize, qint64 FileBytes);
};

class THistogramView : public QWidget {
    Q_OBJECT
public:
    explicit THistogramView(QWidget* Parent = nullptr);
    void SetHistogram(const THistogram& Histogram);
    const THistogram& Histogram() const { return FHistogram; }
    QSize sizeHint() const override { return {220, 110}; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    THistogram FHistogram;
};

class TInfoPanel : public QWidget {
    Q_OBJECT
public:
    explicit TInfoPanel(QWidget* Parent = nullptr);

    // The file's facts, read from FileName (nothing for an empty name). PixelSize is the
    // picture's upright size.
    void ShowFile(const QString& FileName, QSize PixelSize);
    // The histogram of Image, the full picture (Full) or its preview until that has come; an
    // empty image clears it. The full picture's size replaces the pixel size shown (an edit
    // may have changed it).
    void ShowPixels(const TRGBImage& Image, bool Full);
    const TPictureFacts& Facts() const { return FFacts; }

private:
    void showFacts();

    TPictureFacts FFacts;
    QLabel* FValues[10] = {};
    THistogramView* FHistogram = nullptr;
    QString FFileName;
};

} // namespace quillo

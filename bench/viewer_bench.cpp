// SPDX-License-Identifier: GPL-3.0-or-later
// The image viewer's display speed on camera photos, against TurboJPEG on the same file:
//  - ShowPicture of a 24 MP JPEG to the first painted frame at Best Fit in a 1280 x 800 view,
//    against TurboJPEG decoding that file at the DCT scale the viewer uses (target <= 1.3 x);
//  - Page Down to the next (prefetched) picture painted (target <= 50 ms);
//  - panning at 500 %: each repaint of the view (target < 16 ms);
//  - the live preview of an adjustment at Best Fit: each repaint with new slider values
//    (target < 30 ms).
//
//   build/viewer_bench PHOTO1.jpg PHOTO2.jpg [RUNS]
// Runs offscreen (QT_QPA_PLATFORM=offscreen is set when unset).
#include "imaging/adjustments.h"
#include "imaging/frm_image_viewer.h"
#include "imaging/picture_view.h"
#include "imaging/viewer_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <turbojpeg.h>
#include <vector>

using namespace quillo;

namespace {

struct Files : TViewerList {
    QStringList files;
    int ItemCount() const override { return int(files.size()); }
    QString FileName(int i) const override { return files.value(i); }
    void DeletePicture(int, bool) override {}
    void Reload(int) override {}
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// TurboJPEG's decode of the file to packed RGB at the smallest DCT scale covering the box
// fit, the way the viewer's preview decodes it; in ms.
double turboDecode(const QString& file, QSize box) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    QElapsedTimer t;
    t.start();
    tjhandle h = tjInitDecompress();
    int w = 0, hgt = 0, sub = 0, cs = 0;
    tjDecompressHeader3(h, reinterpret_cast<const unsigned char*>(data.constData()),
                        (unsigned long)data.size(), &w, &hgt, &sub, &cs);
    int denom = 8;
    const double fit = std::min({1.0, double(box.width()) / w, double(box.height()) / hgt});
    while (denom > 1 && (w / denom < fit * w || hgt / denom < fit * hgt))
        denom /= 2;
    const int sw = (w + denom - 1) / denom, sh = (hgt + denom - 1) / denom;
    std::vector<unsigned char> out(std::size_t(sw) * sh * 3);
    tjDecompress2(h, reinterpret_cast<const unsigned char*>(data.constData()),
                  (unsigned long)data.size(), out.data(), sw, 0, sh, TJPF_RGB, 0);
    tjDestroy(h);
    return t.nsecsElapsed() / 1e6;
}

void paintNow(TfrmImageViewer& v) {
    v.sbMain->viewport()->repaint();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: viewer_bench PHOTO1.jpg PHOTO2.jpg [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 5;
    Files list;
    list.files << QString::fromLocal8Bit(argv[1]) << QString::fromLocal8Bit(argv[2]);

    std::vector<double> first, turbo, next, pan, adjust;
    for (int r = 0; r < runs; ++r) {
        TfrmImageViewer v;
        v.SetPictureList(&list, 0);
        v.show();
        // A 1280 x 800 picture area.
        v.resize(v.size() + (QSize(1280, 800) - v.sbMain->size()));
        QTest::qWait(50);
        v.ShowPicture(QString()); // leave the picture opened on showing
        QTest::qWait(300);
        QElapsedTimer t;
        t.start();
        v.ShowPicture(list.files[0]);
        paintNow(v);
        first.push_back(t.nsecsElapsed() / 1e6);
        turbo.push_back(turboDecode(list.files[0], v.sbMain->size()));
        // What moving a slider costs: the new values drawn over the whole view.
        for (int i = 1; i <= 20; ++i) {
            const TAdjustments a{i * 4, -i * 2, i * 3, 100 + i * 5};
            t.restart();
            v.imgMain->SetLiveFilter([a](QImage& Part) { ApplyAdjustments(Part, a); });
            paintNow(v);
            adjust.push_back(t.nsecsElapsed() / 1e6);
        }
        v.imgMain->SetLiveFilter({});

        // The neighbour is decoded ahead while the user looks at this one.
        QTest::qWait(1500);
        t.restart();
        v.ShowNext();
        paintNow(v);
        next.push_back(t.nsecsElapsed() / 1e6);

        v.SetZoom(500);
        if (!QTest::qWaitFor([&] { return v.imgMain->Exact(); }, 10000))
            std::fprintf(stderr, "viewer_bench: the full picture did not arrive in 10 s\n");
        QScrollBar* h = v.sbMain->horizontalScrollBar();
        QScrollBar* vs = v.sbMain->verticalScrollBar();
        h->setValue(h->maximum() / 3);
        vs->setValue(vs->maximum() / 3);
        for (int i = 0; i < 40; ++i) {
            h->setValue(h->value() + 37);
            vs->setValue(vs->value() + 23);
            t.restart();
            paintNow(v);
            pan.push_back(t.nsecsElapsed() / 1e6);
        }
        v.close();
    }
    const double maxPan = *std::max_element(pan.begin(), pan.end());
    std::printf("viewer_bench: %d runs, 1280x800 view\n", runs);
    std::printf("  first frame at Best Fit  %7.1f ms   TurboJPEG DCT-scaled decode %7.1f ms   "
                "ratio %.2f (target <= 1.3)\n",
                median(first), median(turbo), median(first) / median(turbo));
    std::printf("  next picture painted     %7.1f ms   (target <= 50)\n", median(next));
    std::printf("  repaint panning at 500%%  median %5.1f ms, max %5.1f ms   (target < 16)\n",
                median(pan), maxPan);
    std::printf("  adjustment preview       median %5.1f ms, max %5.1f ms   (target < 30)\n",
                median(adjust), *std::max_element(adjust.begin(), adjust.end()));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding floor of the web album and thumbnail benchmarks: decodes each JPEG file to packed
// RGB with TurboJPEG at the smallest DCT scale whose picture still covers the fitted size of a
// box (keeping proportions), and nothing else; below full size with the fast IDCT and
// upsampling, the cheapest decode the library offers at that scale. Files are done one after
// another on one thread; a script splits the files over processes to compare with a job of that
// many workers.
//   floor_decode_scaled BOX FILE...     BOX: WxH (1024x768) or N (N x N)
// Exit status: 0 all decoded, 1 some file failed (named on stderr), 2 usage.
#include "floor_io.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool parseBox(const char* Text, int& W, int& H) {
    char* end = nullptr;
    W = static_cast<int>(std::strtol(Text, &end, 10));
    H = W;
    if (*end == 'x') H = static_cast<int>(std::strtol(end + 1, &end, 10));
    return *end == '\0' && W > 0 && H > 0;
}

// The smallest of the DCT scales 1/1, 1/2, 1/4 and 1/8 whose result is at least the fitted size
// of a W x H picture in a BoxW x BoxH box (no enlargement: full size when the picture fits
// already). The library's other factors (3/8, 5/8..) decode without SIMD and cost more than the
// next 1/N scale above them.
tjscalingfactor coveringScale(int W, int H, int BoxW, int BoxH) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    for (int i = 0; i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num != 1) continue;
        const int sw = TJSCALED(W, f), sh = TJSCALED(H, f);
        // The limiting side of the fit decides: the wider picture fits the box's width.
        const bool wide = static_cast<long long>(W) * BoxH >= static_cast<long long>(H) * BoxW;
        const bool covers = wide ? sw >= std::min(BoxW, W) : sh >= std::min(BoxH, H);
        if (covers && f.num * best.denom < best.num * f.denom) best = f;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    int boxW = 0, boxH = 0;
    if (argc < 3 || !parseBox(argv[1], boxW, boxH)) {
        std::fprintf(stderr, "usage: floor_decode_scaled WxH|N FILE...\n");
        return 2;
    }
    tjhandle tj = tjInitDecompress();
    std::vector<unsigned char> data, rgb;
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0, sub = 0;
        if (!floors::readJpeg(tj, argv[i], data, w, h, sub)) {
            ++failures;
            continue;
        }
        const tjscalingfactor f = coveringScale(w, h, boxW, boxH);
        const int sw = TJSCALED(w, f), sh = TJSCALED(h, f);
        const bool scaled = f.num < f.denom;
        rgb.resize(static_cast<size_t>(sw) * sh * 3);
        if (tjDecompress2(tj, data.data(), data.size(), rgb.data(), sw, sw * 3, sh, TJPF_RGB,
                          scaled ? TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE : 0) != 0) {
            std::fprintf(stderr, "%s: %s\n", argv[i], tjGetErrorStr2(tj));
            ++failures;
        }
    }
    tjDestroy(tj);
    return failures ? 1 : 0;
}

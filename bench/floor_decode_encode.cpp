// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the picture filters: decodes each JPEG file in full to packed RGB with TurboJPEG
// and encodes it again at quality 90 with the source's chroma subsampling, written as OUTDIR/NAME
// (the picture work of a filter without the filter itself). Files are done one after another
// on one thread; a script splits the files over processes to compare with a job of that many
// workers.
//   floor_decode_encode OUTDIR FILE...
// Exit status: 0 all written, 1 some file failed (named on stderr), 2 usage.
#include "floor_io.h"

#include <turbojpeg.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: floor_decode_encode OUTDIR FILE...\n");
        return 2;
    }
    const std::string outDir = argv[1];
    tjhandle dec = tjInitDecompress();
    tjhandle enc = tjInitCompress();
    std::vector<unsigned char> data, rgb;
    unsigned char* jpeg = nullptr; // grown by the library as needed, reused between files
    unsigned long jpegSize = 0;
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0, sub = 0;
        if (!floors::readJpeg(dec, argv[i], data, w, h, sub)) {
            ++failures;
            continue;
        }
        const char* failed = nullptr;
        rgb.resize(static_cast<size_t>(w) * h * 3);
        if (tjDecompress2(dec, data.data(), data.size(), rgb.data(), w, w * 3, h, TJPF_RGB, 0) != 0)
            failed = tjGetErrorStr2(dec);
        else if (tjCompress2(enc, rgb.data(), w, w * 3, h, TJPF_RGB, &jpeg, &jpegSize,
                             sub == TJSAMP_GRAY ? TJSAMP_420 : sub, 90, 0) != 0)
            failed = tjGetErrorStr2(enc);
        if (failed) {
            std::fprintf(stderr, "%s: %s\n", argv[i], failed);
            ++failures;
            continue;
        }
        const std::string path = argv[i];
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!floors::writeFile((outDir + "/" + name).c_str(), jpeg, jpegSize)) ++failures;
    }
    tjFree(jpeg);
    tjDestroy(enc);
    tjDestroy(dec);
    return failures ? 1 : 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// File and JPEG header reading and file writing shared by the TurboJPEG floor programs
// (floor_decode_scaled, floor_decode_encode): whole files in and out, failures said on stderr with
// the system's reason.
#pragma once

#include <turbojpeg.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace floors {

// Reads all of Path into Data; false (and one line on stderr) when it cannot.
inline bool readFile(const char* Path, std::vector<unsigned char>& Data) {
    std::FILE* f = std::fopen(Path, "rb");
    if (!f) {
        std::fprintf(stderr, "%s: %s\n", Path, std::strerror(errno));
        return false;
    }
    Data.clear();
    unsigned char chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        Data.insert(Data.end(), chunk, chunk + got);
    const bool ok = !std::ferror(f);
    if (!ok) std::fprintf(stderr, "%s: %s\n", Path, std::strerror(errno));
    std::fclose(f);
    return ok;
}

// Writes Size bytes to Path; false (and one line on stderr) when the write or close fails.
inline bool writeFile(const char* Path, const unsigned char* Data, size_t Size) {
    std::FILE* f = std::fopen(Path, "wb");
    if (!f) {
        std::fprintf(stderr, "%s: %s\n", Path, std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(Data, 1, Size, f) == Size;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::fprintf(stderr, "%s: %s\n", Path, std::strerror(errno));
    return ok;
}

// Reads Path into Data and the size and chroma subsampling of its JPEG header; false (and one
// line on stderr) when either fails.
inline bool readJpeg(tjhandle Tj, const char* Path, std::vector<unsigned char>& Data, int& Width,
                     int& Height, int& Subsampling) {
    int colorspace = 0;
    if (!readFile(Path, Data)) return false;
    if (tjDecompressHeader3(Tj, Data.data(), Data.size(), &Width, &Height, &Subsampling,
                            &colorspace) != 0) {
        std::fprintf(stderr, "%s: %s\n", Path, tjGetErrorStr2(Tj));
        return false;
    }
    return true;
}

} // namespace floors

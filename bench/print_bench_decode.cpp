// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the print benchmark: decodes JPEG files at full size to packed RGB with the
// TurboJPEG API on N threads (files handed out in turn) and prints the wall time in ms.
//   print_bench_decode THREADS FILE...
#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: print_bench_decode THREADS FILE...\n");
        return 2;
    }
    const int threads = std::atoi(argv[1]);
    std::vector<const char*> files(argv + 2, argv + argc);
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            tjhandle tj = tjInitDecompress();
            for (size_t i; (i = next++) < files.size();) {
                std::ifstream in(files[i], std::ios::binary);
                const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
                int w = 0, h = 0, sub = 0, cs = 0;
                if (tjDecompressHeader3(tj, data.data(), data.size(), &w, &h, &sub, &cs) != 0) {
                    ++failures;
                    continue;
                }
                std::vector<unsigned char> rgb(size_t(w) * h * 3);
                if (tjDecompress2(tj, data.data(), data.size(), rgb.data(), w, w * 3, h, TJPF_RGB,
                                  0) != 0)
                    ++failures;
            }
            tjDestroy(tj);
        });
    for (auto& w : workers)
        w.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::printf("%lld\n", static_cast<long long>(ms));
    return failures ? 1 : 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Burns a folder through the program's CD path, for bench/burn_bench.sh:
//   burn_bench FOLDER DEVICE LABEL        (DEVICE: stdio:/path/image.iso)
#include "base/exception.h"
#include "sharing/cd_job.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: burn_bench FOLDER DEVICE LABEL\n");
        return 2;
    }
    quillo::TCdBurner::TRequest request;
    request.Folder = QString::fromLocal8Bit(argv[1]);
    request.Address = QString::fromLocal8Bit(argv[2]);
    request.VolumeId = QString::fromLocal8Bit(argv[3]);
    try {
        quillo::BurnFolder(request, {});
    } catch (const quillo::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

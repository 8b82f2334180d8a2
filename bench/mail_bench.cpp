// SPDX-License-Identifier: GPL-3.0-or-later
// Sends one file as the attachment of a message through the program's SMTP path, for
// bench/mail_bench.sh:  mail_bench PORT FILE   (server 127.0.0.1, no login, no TLS).
// Prints the wall time and the peak resident memory of this process.
#include "base/exception.h"
#include "sharing/mail_sending.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mail_bench PORT FILE\n");
        return 2;
    }
    quillo::TSmtpSettings settings;
    settings.Server = QStringLiteral("127.0.0.1");
    settings.Port = QString::fromLocal8Bit(argv[1]).toInt();
    quillo::TMailMessage message{QStringLiteral("Take a look at my pictures!"),
                                 QStringLiteral("Hi"), QStringLiteral("to@example.test"),
                                 QStringLiteral("me@example.test"),
                                 QString::fromLocal8Bit(argv[2])};
    QElapsedTimer timer;
    timer.start();
    try {
        quillo::SendBySMTP(settings, message, {});
    } catch (const quillo::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("sent in %lld ms, peak memory %ld MB\n", timer.elapsed(), usage.ru_maxrss / 1024);
    return 0;
}

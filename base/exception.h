// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one exception class. It carries the user-facing message; windows catch it and
// show the message, the command line prints it. An Exception with an empty message is a silent
// abort: it ends what is running without any box.
#include <QByteArray>
#include <QString>
#include <exception>

namespace quillo {

class Exception : public std::exception {
public:
    Exception() = default;
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

    const QString& message() const noexcept { return FMessage; }
    bool isSilent() const noexcept { return FMessage.isEmpty(); }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

} // namespace quillo

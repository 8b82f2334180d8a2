// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Receives the Response signal of one desktop portal request object
// (org.freedesktop.portal.Request) and ends a local event loop with it. D-Bus signals reach
// only named slots, hence this small receiver. Thread: the thread that waits.
#include <QObject>
#include <QVariantMap>

namespace quillo {

class TScreenPortalRequest : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool Answered = false;
    uint Response = 2; // portal codes: 0 success, 1 cancelled by the user, 2 other failure
    QVariantMap Results;

signals:
    void Finished();

public slots:
    void OnResponse(uint response, const QVariantMap& results) {
        Answered = true;
        Response = response;
        Results = results;
        emit Finished();
    }
};

} // namespace quillo

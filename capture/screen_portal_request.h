// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One Screenshot request to the desktop portal while it is open: it receives the Response
// signal of the portal's request object (org.freedesktop.portal.Request; D-Bus signals reach
// only named slots, hence this receiver) and hands the outcome to Done once. Deleted (and its
// subscription with it) after that, or with its parent before. Thread: the thread that asked.
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace quillo {

class TScreenPortalRequest : public QObject {
    Q_OBJECT
public:
    using TDone = std::function<void(const QImage& Picture, const QString& Error)>;

    TScreenPortalRequest(QObject* Parent, QString RequestPath, TDone Done);
    ~TScreenPortalRequest() override;

    // Hands Done the outcome unless it has had one, and deletes this request later.
    void Finish(const QImage& Picture, const QString& Error);

    const QString RequestPath; // empty when nothing was subscribed

signals:
    void Answered(uint Response, const QVariantMap& Results);

public slots:
    void OnResponse(uint response, const QVariantMap& results) { emit Answered(response, results); }

private:
    TDone FDone;
};

} // namespace quillo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/scan_types.h"

namespace quillo {

QString TScanDevice::DisplayName() const {
    const QString label = ModelName();
    return label == Name ? Name : QStringLiteral("%1 (%2)").arg(label, Name);
}

QString TScanDevice::ModelName() const {
    const QString model = QStringList{Vendor, Model}.join(QLatin1Char(' ')).trimmed();
    return model.isEmpty() ? Name : model;
}

} // namespace quillo

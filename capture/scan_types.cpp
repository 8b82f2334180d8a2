/*
 * Builds a scanner's list label, falling back to its bare name without vendor and model.
 */
#include "capture/scan_types.h"

namespace quillo {

QString TScanDevice::DisplayName() const {
    QString label = QStringList{Vendor, Model}.join(QLatin1Char(' ')).trimmed();
    return label.isEmpty() ? Name : QStringLiteral("%1 (%2)").arg(label, Name);
}

} // namespace quillo

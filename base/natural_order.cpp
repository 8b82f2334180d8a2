#include "base/natural_order.h"

#include <QLocale>
#include <algorithm>

namespace quillo {

namespace {

QLocale collationLocale() {
    const QLocale system;
    // The C locale compares code points and ignores numeric mode.
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

} // namespace

TNaturalOrder::TNaturalOrder() : FCollator(collationLocale()) {
    FCollator.setNumericMode(true);
    FCollator.setCaseSensitivity(Qt::CaseSensitive);
}

int TNaturalOrder::Compare(const QString& A, const QString& B) const {
    const int order = FCollator.compare(A, B);
    return order != 0 ? order : A.compare(B);
}

bool TNaturalOrder::operator()(const QString& A, const QString& B) const {
    return Compare(A, B) < 0;
}

void SortNatural(QStringList& Names) {
    std::sort(Names.begin(), Names.end(), TNaturalOrder());
}

void SortNatural(QFileInfoList& Entries) {
    const TNaturalOrder order;
    std::sort(Entries.begin(), Entries.end(), [&order](const QFileInfo& A, const QFileInfo& B) {
        return order(A.fileName(), B.fileName());
    });
}

} // namespace quillo

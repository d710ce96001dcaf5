/*
 * Walks a record set row by row for a report: first() rewinds it, next() advances it, and the two
 * readers take fields from the current row.
 */
#include "printing/DataRowSource.h"

#include "db/RecordSet.h"

namespace qalta::printing {

bool DataRowSource::first() {
    // An inactive or empty set reports no rows without being moved.
    if (!set_.isActive() || set_.isEmpty()) {
        return false;
    }
    set_.first();
    return !set_.eof();
}

bool DataRowSource::next() {
    set_.next();
    return !set_.eof();
}

QVariant DataRowSource::value(const QString& field) const {
    return set_.fieldByName(field).value();
}

QString DataRowSource::displayText(const QString& field, const QString& mask) const {
    const db::Field& f = set_.fieldByName(field);
    return mask.isEmpty() ? f.displayText() : f.formatValue(f.value(), mask);
}

} // namespace qalta::printing

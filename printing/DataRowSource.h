#pragma once

// Feeds a report from a data set of the data layer (a Query's result or an in-memory DataSet).

#include "printing/Report.h"

namespace qalta::db {
class RecordSet;
}

namespace qalta::printing {

class DataRowSource : public RowSource {
public:
    explicit DataRowSource(db::RecordSet& set) : set_(set) {}

    bool first() override;
    bool next() override;
    QVariant value(const QString& field) const override;
    // Without a mask the field's own display format applies.
    QString displayText(const QString& field, const QString& mask) const override;

private:
    db::RecordSet& set_;
};

} // namespace qalta::printing

#include "db/DataSet.h"
#include "db/RecordSetModel.h"
#include "framework/GridSort.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <tuple>

using namespace qalta::db;
using qalta::framework::RecordSetSortModel;

namespace {

// Rows of a code, a name and a quantity; null where the value is missing.
void fillSortable(DataSet& ds, const QList<std::tuple<int, QString, QVariant>>& rows) {
    ds.setFieldDefs(
        {{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String, 40}, {"QTDE", FieldType::Float}});
    ds.open();
    for (const auto& [code, name, quantity] : rows) {
        ds.append();
        ds.fieldByName("CODIGO").setInteger(code);
        ds.fieldByName("NOME").setString(name);
        ds.fieldByName("QTDE").setValue(quantity);
        ds.post();
    }
}

QList<int> codes(const QAbstractItemModel& model) {
    QList<int> list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(model.index(row, 0).data(Qt::UserRole).toInt());
    return list;
}

} // namespace

TEST(RecordSetSort, ByValueNullsFirstEqualsInOrderTheCurrentRecordKept) {
    DataSet ds;
    fillSortable(ds, {{1, "Zebra", 10.5},
                      {2, "água", QVariant()},
                      {3, "Ávila", 2},
                      {4, "abelha", 10.5},
                      {5, "Abacaxi", -1}});
    RecordSetModel rows(&ds);
    RecordSetSortModel sorted(&rows, nullptr);
    ds.setRecNo(3); // Ávila
    QSignalSpy resets(&ds, &RecordSet::rowsReset);
    QSignalSpy scrolls(&ds, &RecordSet::afterScroll);
    const struct {
        const char* field;
        Qt::SortOrder order;
        QList<int> codes;
    } cases[] = {
        {"QTDE", Qt::AscendingOrder, {2, 5, 3, 1, 4}},  // null first; 10.5 twice, in their order
        {"QTDE", Qt::DescendingOrder, {1, 4, 3, 5, 2}}, // null last
        {"NOME", Qt::AscendingOrder, {5, 4, 2, 3, 1}},  // as Portuguese sorts: case and accents aside
        {"NOME", Qt::DescendingOrder, {1, 3, 2, 4, 5}}, {"CODIGO", Qt::DescendingOrder, {5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        sorted.sort(rows.columnOfField(c.field), c.order);
        EXPECT_EQ(codes(sorted), c.codes) << c.field;
        EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("Ávila")) << c.field;
    }
    // The rows in memory keep their order: nothing that follows the set runs again.
    EXPECT_EQ(codes(rows), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(scrolls.size(), 0);

    sorted.sort(-1); // unsorted: the set's own order
    EXPECT_EQ(codes(sorted), (QList<int>{1, 2, 3, 4, 5}));
}

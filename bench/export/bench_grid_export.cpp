// Exporting a grid: 100 000 rows of the material list's shape (15 columns, the console's display masks)
// to XLSX and to CSV. The rows are built in memory; no database is involved.

#include "db/DataSet.h"
#include "db/RecordSetModel.h"
#include "framework/GridExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qalta;

namespace {

// Both benchmarks go through exportTo, which has materialList build the rows first and then times
// only the writeSpreadsheet calls; they differ just in the suffix of the file name. The numeric
// field names come from one list that serves both the schema and the row filler, so the two cannot
// drift apart. The data set needs its field definitions and must be open before rows are appended.
constexpr int kRows = 100000;

struct MaterialList {
    db::DataSet rows;
    // Keeps the address of rows, so rows must be declared first and the struct must stay where it
    // was built, which is why it is handed around by unique_ptr.
    db::DataSetModel model{&rows};
    QList<framework::ExportColumn> columns;
};

const QStringList& numberFields() {
    static const QStringList fields{"CONSUMO_MES_ATUAL", "POSICAO",        "ESTOQUE_MINIMO",
                                    "ESTOQUE_MAXIMO",    "LEAD_TIME",      "MEDIA_CONSUMO",
                                    "ESTOQUE_ATUAL",     "OC_PENDENTE",    "CONSUMO_RESSUPRIMENTOS",
                                    "DISPONIVEL",        "SUGESTAO_COMPRA"};
    return fields;
}

void fillRow(db::DataSet& rows, int i) {
    rows.append();
    rows.fieldByName("CODIGO_MATERIAL").setFloat(100000 + i);
    rows.fieldByName("NOME").setString(
        QStringLiteral("MATERIAL DE CONSUMO NUMERO %1 PARA MANUTENCAO").arg(i));
    rows.fieldByName("CODIGO_UNIDADE_MEDIDA").setString(QStringLiteral("UN"));
    rows.fieldByName("XYZ").setString(QStringLiteral("XYZ").mid(i % 3, 1));
    // Row 1, third field (f = 2) gets 1 * 1.37 + 2 * 1000.25 = 2001.87; the values repeat every
    // 997 rows.
    for (int f = 0; f < numberFields().size(); ++f)
        rows.fieldByName(numberFields().at(f)).setFloat((i % 997) * 1.37 + f * 1000.25);
    rows.post();
}

std::unique_ptr<MaterialList> materialList() {
    auto list = std::make_unique<MaterialList>();
    QList<db::FieldDef> defs{{"CODIGO_MATERIAL", db::FieldType::Float},
                             {"NOME", db::FieldType::String, 250},
                             {"CODIGO_UNIDADE_MEDIDA", db::FieldType::String, 3},
                             {"XYZ", db::FieldType::String, 1}};
    for (const QString& name : numberFields())
        defs.append({name, db::FieldType::Float});
    list->rows.setFieldDefs(defs);
    list->rows.open();
    for (int i = 0; i < kRows; ++i)
        fillRow(list->rows, i);
    QList<db::ColumnSpec> specs;
    for (const db::FieldDef& def : defs) {
        // The material code is a Float too, but it is an identifier and gets no thousands mask.
        if (def.type == db::FieldType::Float && def.name != QLatin1String("CODIGO_MATERIAL"))
            list->rows.setDisplayFormatOf(def.name, QStringLiteral("###,##0.00"));
        specs.append({def.name, def.name, 80});
        // The size is taken before the append, so the first column gets index 0 and the indexes
        // follow the order of specs.
        list->columns.append({static_cast<int>(list->columns.size()), def.name, 80});
    }
    list->model.setColumns(specs);
    return list;
}

void exportTo(benchmark::State& state, const QString& suffix) {
    const auto list = materialList();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("materiais.") + suffix);
    for (auto _ : state)
        framework::writeSpreadsheet(list->model, list->columns, file);
    state.counters["rows"] = kRows;
    // Must be read while folder still exists, since its destructor deletes the file; 5 242 880
    // bytes count as 5.
    state.counters["MB"] = static_cast<double>(QFileInfo(file).size()) / (1 << 20);
}

void BM_Export100kRowsXlsx(benchmark::State& state) {
    exportTo(state, QStringLiteral("xlsx"));
}
BENCHMARK(BM_Export100kRowsXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export100kRowsCsv(benchmark::State& state) {
    exportTo(state, QStringLiteral("csv"));
}
BENCHMARK(BM_Export100kRowsCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

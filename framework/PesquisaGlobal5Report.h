#pragma once

// Shared lookup dialog of the report filters: like TF_PesquisaGlobal5, with the arguments in a parameter
// record, an active/inactive filter that paints inactive rows red, an optional tick column with select
// all / none / invert, and a list of texts as the result.
//   dlg.parametrosPesquisa.Sql = "select codigo \"Código\", nome \"Almoxarifado\", ativo from ...";
//   if (const auto row = dlg.Open()) code = row->first();

#include "framework/FieldSearchLookup.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <optional>

namespace Ui {
class TF_PesquisaGlobal5Report;
}

namespace qalta::framework {

struct TParametrosPesquisa {
    QString Sql;
    // Multiple selection: the column returned for each ticked row, the tick column counting as 0.
    int ResultField = 1;
    // 1-based entries of the field list (without the active and tick columns) and operator list.
    int DefaultField = 2;
    int DefaultOperator = 3;
    // Upper-case name of the active/inactive column; empty finds ATIVO by itself when the text has it.
    QString nomeCampoAtivo;
    pgStyle Style = pgStyle::pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;

    void reset() { *this = TParametrosPesquisa{}; }
};

// The grid's columns: 0 the tick box, 1 to 9 data, 10 the hidden active column.
class PesquisaReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kTickColumn = 0;
    static constexpr int kLastDataColumn = 9;
    static constexpr int kActiveColumn = 10;

    explicit PesquisaReportModel(db::Query& query, QObject* parent = nullptr);

    // Rebinds after the query opened: which field each grid column shows, the tick field (-1: none),
    // the active field (-1: none) and whether inactive rows are painted red.
    void bind(const QVector<int>& fieldOfColumn, int tickField, int activeField, bool paintInactive);
    bool isTicked(int row) const { return row >= 0 && row < ticks_.size() && ticks_.at(row); }
    void setTicked(int row, bool ticked);
    int rowCountNow() const { return static_cast<int>(ticks_.size()); }
    int tickField() const { return tickField_; }
    // The field a column shows (null for the tick column, an unused column or a closed query).
    const db::Field* fieldShownIn(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool isInactive(int row) const;

    db::Query& query_;
    QVector<int> fieldOfColumn_ = QVector<int>(kActiveColumn + 1, -1);
    QVector<bool> ticks_;
    int tickField_ = -1;
    int activeField_ = -1;
    bool paintInactive_ = false;
};

class TF_PesquisaGlobal5Report : public FieldSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // Shows the dialog for parametrosPesquisa; the texts of the accepted row (single selection), the
    // ResultField texts of the ticked rows (multiple selection), or nothing on cancel or when the
    // dialog could not be prepared. The record is reset afterwards.
    std::optional<QStringList> Open();

    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    PesquisaReportModel* gridModel() const { return gridModel_; }

protected:
    void search() override { B_LocalizaClick(); }
    void gridDoubleClicked() override;
    void showEvent(QShowEvent* event) override;
    void retranslate() override;
    const db::Field* fieldOfGridColumn(int column) const override { return gridModel_->fieldShownIn(column); }

private:
    void prepare();
    void rebuildQuery();
    void bindGrid();
    void searchOnce(bool acceptSingle);
    QStringList rowTexts() const;
    QStringList tickedTexts() const;
    template <class Change> void changeEveryTick(Change change);

    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> ui_;
    PesquisaReportModel* gridModel_ = nullptr;
    bool activeFilter_ = false;
};

} // namespace qalta::framework

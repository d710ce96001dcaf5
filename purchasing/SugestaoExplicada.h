#pragma once

// Why the material grid shows the figures it shows: the available quantity, the replenishment
// consumption and the purchase suggestion explained with the row's own figures, as the hover text of
// their cells. Computed from the row alone (no statement per hover).

#include "db/RecordSetModel.h"

#include <QString>

namespace qalta::purchasing {

// The figures of one row of the material query that the suggestion is made of.
struct FigurasSugestao {
    double saldo = 0;                 // ESTOQUE_ATUAL
    double ocPendente = 0;            // OC_PENDENTE
    double media = 0;                 // MEDIA_CONSUMO
    double leadTime = 0;              // LEAD_TIME
    double consumoRessuprimentos = 0; // CONSUMO_RESSUPRIMENTOS
    double disponivel = 0;            // DISPONIVEL
    double minimo = 0;                // ESTOQUE_MINIMO
    bool semMinimo = false;           // no minimum: nothing is ever below it
    double maximo = 0;                // ESTOQUE_MAXIMO
    double sugestao = 0;              // SUGESTAO_COMPRA
    double solicitado = 0;            // QUANTIDADE_SOLICITACAO: on pending purchase requests
};

// The figures of a row of the material query (the console's Q_Material).
FigurasSugestao figurasSugestao(const db::RecordSet& materiais, int row);

QString explicaConsumoRessuprimentos(const FigurasSugestao& f);
QString explicaDisponivel(const FigurasSugestao& f);
// The suggestion and why it is what it is; says so when part of it is already requested.
QString explicaSugestao(const FigurasSugestao& f);

// The console's material grid: the query's columns, the explanations as hover texts of the
// "Consumo Ressuprimentos", "Disponível" and "Sugestão" cells, and a small marker on the suggestion of
// a material that has pending purchase requests.
class MaterialGridModel : public db::QueryModel {
    Q_OBJECT
public:
    using db::QueryModel::QueryModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    double valor(int row, const QString& field) const;
};

} // namespace qalta::purchasing

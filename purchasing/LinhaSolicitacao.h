#pragma once

// One purchase request line: the material asked for, how much and when, for stock or for direct
// application, under which budget, and the keys of the request it is saved as (each line is one row of
// QALTA_MAT.SOLICITACAO_COMPRA, a request of its own).

#include "db/Field.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace qalta::db {
class RecordSet;
} // namespace qalta::db

namespace qalta::purchasing {

// The request type of a line (TIPO).
inline constexpr int kTipoEstoque = 1;         // for a warehouse's stock
inline constexpr int kTipoAplicacaoDireta = 2; // applied at once, possibly under a service order

struct LinhaSolicitacao {
    // --- the request's keys
    double empresa = 0;
    double ano = 0;
    double numero = 0;

    // --- what is asked for
    double material = 0;
    QString unidadeMedida;
    double quantidade = 0;
    QDateTime data;
    QDate previsaoEntrega; // null: no forecast
    int tipo = kTipoEstoque;
    double forma = 0;
    double almoxarifado = 0; // 0: none
    double ordemServico = 0; // the service order's sequence, stored with direct-application lines only

    // --- the budget: a commitment, or an accounting account under the unified chart, and a cost object
    std::optional<double> empenho;
    std::optional<double> objetoCusto;

    // --- who asks, and how
    double funcionario = 0;
    QString aprovado;
    QString marca;
    QString observacao;
    QString usoInterno;
    bool prioridade = false;

    bool deEstoque() const { return tipo == kTipoEstoque; }
    bool deAplicacaoDireta() const { return tipo == kTipoAplicacaoDireta; }

    bool operator==(const LinhaSolicitacao&) const = default;
};

// The line that the current row of a working set holds (its fields are those of camposLinhaSolicitacao()).
LinhaSolicitacao linhaDoRegistro(const db::RecordSet& registro);

// The 31 fields of a working-set line, in their order, with their types and text widths.
QList<db::FieldDef> camposLinhaSolicitacao();

} // namespace qalta::purchasing

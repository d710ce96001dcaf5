#pragma once

// A material's history month by month, for the consumption history window, its export and its printout:
// for the last 24 months and the current one, the receipts and issues of each month, the three-month
// average of the issues (the month and the two before it, as the material grid's "Média Trimestre"), the
// stock at the month's end, and the material's minimum and maximum stock, with the names of the material,
// the company and the warehouse for the titles. The figures are those of one company and one warehouse,
// either of them 0 for every one. One statement over the monthly summaries (nothing per month), declared
// read-only work.

#include "db/Query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qalta::purchasing {

struct FiltroConsumoMensal {
    qint64 material = 0;
    qint64 empresa = 0;      // the movements' company; 0: every company
    qint64 almoxarifado = 0; // 0: every warehouse
    QDate hoje;              // its month is the last one
};

struct MesConsumo {
    QDate mes; // the month's first day
    double entradas = 0;
    double saidas = 0;
    double mediaTrimestre = 0;
    double estoqueFinal = 0;
};

class ConsumoMensal {
public:
    // How many months come before the current one.
    static constexpr int kMesesAnteriores = 24;

    explicit ConsumoMensal(const QString& alias = QStringLiteral("Data_Base"));

    // Runs the statement for the filter (its rows replace the ones before).
    void consulta(const FiltroConsumoMensal& filtro);
    const FiltroConsumoMensal& filtro() const { return filtro_; }

    // One row per month, oldest first: MES, ENTRADAS, SAIDAS, MEDIA_TRIMESTRE, ESTOQUE_FINAL, and on every
    // row ESTOQUE_MINIMO and ESTOQUE_MAXIMO (null where the material has none) and the names of the
    // material, the company and the warehouse (NOME_MATERIAL, NOME_EMPRESA, NOME_ALMOXARIFADO; null for 0).
    db::Query& query() { return query_; }
    QList<MesConsumo> meses() const;
    std::optional<double> estoqueMinimo() const { return limite(QStringLiteral("ESTOQUE_MINIMO")); }
    std::optional<double> estoqueMaximo() const { return limite(QStringLiteral("ESTOQUE_MAXIMO")); }
    QString nomeMaterial() const { return nome(QStringLiteral("NOME_MATERIAL")); }
    QString nomeEmpresa() const { return nome(QStringLiteral("NOME_EMPRESA")); }
    QString nomeAlmoxarifado() const { return nome(QStringLiteral("NOME_ALMOXARIFADO")); }

private:
    std::optional<double> limite(const QString& field) const;
    QString nome(const QString& field) const;
    double figura(int row, const QString& field) const;

    db::Query query_;
    FiltroConsumoMensal filtro_;
};

// The statement: parameters CODIGO_MATERIAL, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO (integers) and
// MES_ATUAL (the first day of the current month).
QStringList consumoMensalSql();

} // namespace qalta::purchasing

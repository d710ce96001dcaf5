/*
 * Runs one query for a material's monthly stock movements and hands out the result as month rows,
 * names and stock limits. The constructor sets the statement once; consulta then binds a filter
 * and opens it, and the reading methods work on that open result until the next call. Names and
 * limits repeat on each row, so they are read from the first one. Before a query is open, the
 * readers return empty results, except figura, which relies on its caller to check.
 */
#include "purchasing/ConsumoMensal.h"

#include "db/Field.h"

namespace qalta::purchasing {

namespace {

const QString kFormatoQuantidade = QStringLiteral("###,##0.00");

} // namespace

// The months run from the three before the first one shown (the first averages reach two of them back)
// to the current one; every older month is summed into the earliest, which so carries the stock the
// first month starts from. Months after the current one (movements dated ahead) count for none.
QStringList consumoMensalSql() {
    // With June as the current month, the series runs from March two years earlier, 28 months, and
    // the final WHERE shows the last 25, from that June on. March holds the sum of everything
    // older, so its issues would distort any average that includes it; the first one shown takes
    // April to June and stays clear of it. The average always divides by 3, with missing months as
    // 0: issues of 10, 20 and 0 give 10. LIMITES aggregates without GROUP BY and NOMES selects
    // scalars, so each yields exactly one row and the cross join neither drops nor multiplies
    // months.
    return {
        QStringLiteral("WITH /*PRG# 2075*/ MESES AS ("),
        QStringLiteral("    SELECT CAST(M AS DATE) MES"),
        QStringLiteral("      FROM GENERATE_SERIES(CAST(:MES_ATUAL AS TIMESTAMP) - INTERVAL '27 months',"),
        QStringLiteral("                           CAST(:MES_ATUAL AS TIMESTAMP), INTERVAL '1 month') M),"),
        QStringLiteral("RESUMO AS ("),
        QStringLiteral("    SELECT GREATEST(R.MES, (SELECT MIN(MES) FROM MESES)) MES,"),
        QStringLiteral("           SUM(R.QUANTIDADE_ENTRADA) ENTRADAS, SUM(R.QUANTIDADE_SAIDA) SAIDAS"),
        QStringLiteral("      FROM QALTA_MAT.RESUMO_MENSAL_ESTOQUE R"),
        QStringLiteral("     WHERE R.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
        QStringLiteral(
            "       AND (:CODIGO_ALMOXARIFADO = 0 OR R.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO)"),
        QStringLiteral("       AND (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
        QStringLiteral("       AND R.MES <= CAST(:MES_ATUAL AS DATE)"),
        QStringLiteral("     GROUP BY 1),"),
        // The console's stock row: the chosen warehouse's, with every warehouse the material's own.
        QStringLiteral("LIMITES AS ("),
        QStringLiteral(
            "    SELECT MAX(E.ESTOQUE_MINIMO) ESTOQUE_MINIMO, MAX(E.ESTOQUE_MAXIMO) ESTOQUE_MAXIMO"),
        QStringLiteral("      FROM QALTA_MAT.MATERIAL M"),
        QStringLiteral("           JOIN QALTA_MAT.ESTOQUE E ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
        QStringLiteral("     WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
        QStringLiteral("       AND E.CODIGO_ALMOXARIFADO = CASE WHEN :CODIGO_ALMOXARIFADO = 0 "
                       "THEN M.CODIGO_ALMOXARIFADO ELSE :CODIGO_ALMOXARIFADO END),"),
        QStringLiteral("NOMES AS ("),
        QStringLiteral("    SELECT (SELECT M.NOME FROM QALTA_MAT.MATERIAL M"),
        QStringLiteral("             WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL) NOME_MATERIAL,"),
        QStringLiteral("           (SELECT E.RAZAO_SOCIAL FROM QALTA_FIS.EMPRESA E"),
        QStringLiteral("             WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA) NOME_EMPRESA,"),
        QStringLiteral("           (SELECT A.NOME FROM QALTA_MAT.ALMOXARIFADO A"),
        QStringLiteral("             WHERE A.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO)"),
        QStringLiteral("               NOME_ALMOXARIFADO),"),
        QStringLiteral("FIGURAS AS ("),
        QStringLiteral("    SELECT M.MES, COALESCE(R.ENTRADAS, 0) ENTRADAS, COALESCE(R.SAIDAS, 0) SAIDAS,"),
        QStringLiteral(
            "           ROUND(SUM(COALESCE(R.SAIDAS, 0)) OVER (ORDER BY M.MES ROWS 2 PRECEDING) / 3, 4)"),
        QStringLiteral("               MEDIA_TRIMESTRE,"),
        QStringLiteral(
            "           SUM(COALESCE(R.ENTRADAS, 0) - COALESCE(R.SAIDAS, 0)) OVER (ORDER BY M.MES)"),
        QStringLiteral("               ESTOQUE_FINAL"),
        QStringLiteral("      FROM MESES M LEFT JOIN RESUMO R ON R.MES = M.MES)"),
        QStringLiteral("SELECT F.MES, F.ENTRADAS, F.SAIDAS, F.MEDIA_TRIMESTRE, F.ESTOQUE_FINAL,"),
        QStringLiteral("       L.ESTOQUE_MINIMO, L.ESTOQUE_MAXIMO,"),
        QStringLiteral("       N.NOME_MATERIAL, N.NOME_EMPRESA, N.NOME_ALMOXARIFADO"),
        QStringLiteral("  FROM FIGURAS F, LIMITES L, NOMES N"),
        QStringLiteral(" WHERE F.MES >= CAST(CAST(:MES_ATUAL AS TIMESTAMP) - INTERVAL '24 months' AS DATE)"),
        QStringLiteral(" ORDER BY F.MES"),
    };
}

ConsumoMensal::ConsumoMensal(const QString& alias) : query_(alias) {
    query_.setSql(consumoMensalSql());
    // Reads only: it may run on the read server.
    query_.setReadOnlyWork(true);
}

// A company or warehouse of 0 lifts that restriction. The previous result is closed before the
// parameters change, and the display formats are set on the fields of the newly opened one.
void ConsumoMensal::consulta(const FiltroConsumoMensal& filtro) {
    filtro_ = filtro;
    query_.close();
    query_.param(QStringLiteral("CODIGO_MATERIAL")).setInteger(filtro.material);
    query_.param(QStringLiteral("CODIGO_EMPRESA")).setInteger(filtro.empresa);
    query_.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setInteger(filtro.almoxarifado);
    // Any day becomes the first of its month, 17 June turning into 1 June. The series steps from
    // this date and is joined to the stored months by equality, so another day would match none of
    // the months kept as first days.
    query_.param(QStringLiteral("MES_ATUAL")).setDate(QDate(filtro.hoje.year(), filtro.hoje.month(), 1));
    query_.open();
    query_.fieldByName(QStringLiteral("MES")).setDisplayFormat(QStringLiteral("mm/yyyy"));
    for (const char* field :
         {"ENTRADAS", "SAIDAS", "MEDIA_TRIMESTRE", "ESTOQUE_FINAL", "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO"}) {
        query_.fieldByName(QString::fromLatin1(field)).setDisplayFormat(kFormatoQuantidade);
    }
}

// A null value comes out as 0, which is why the limits, where null has a meaning, are read through
// limite instead.
double ConsumoMensal::figura(int row, const QString& field) const {
    return query_.valueAt(row, query_.fieldIndex(field)).toDouble();
}

QList<MesConsumo> ConsumoMensal::meses() const {
    QList<MesConsumo> meses;
    if (!query_.isActive()) {
        return meses;
    }
    // The index is looked up once, outside the loop, as it is the same for each row.
    const int mes = query_.fieldIndex(QStringLiteral("MES"));
    for (int row = 0; row < query_.recordCount(); ++row) {
        // The values go in by position, so their order must follow the members of MesConsumo. The
        // rows arrive oldest month first, from the ORDER BY.
        meses.append({query_.valueAt(row, mes).toDate(), figura(row, QStringLiteral("ENTRADAS")),
                      figura(row, QStringLiteral("SAIDAS")), figura(row, QStringLiteral("MEDIA_TRIMESTRE")),
                      figura(row, QStringLiteral("ESTOQUE_FINAL"))});
    }
    return meses;
}

// A code that matches no record, such as a filter of 0 meaning no choice, gives a null name in the
// query and so an empty string here.
QString ConsumoMensal::nome(const QString& field) const {
    if (!query_.isActive() || query_.recordCount() == 0) {
        return {};
    }
    return query_.valueAt(0, query_.fieldIndex(field)).toString();
}

// Keeps "no limit" apart from a limit of 0. When no stock row matches, MAX yields null and the
// caller gets nullopt; a stored 0 comes back as 0.0.
std::optional<double> ConsumoMensal::limite(const QString& field) const {
    if (!query_.isActive() || query_.recordCount() == 0) {
        return std::nullopt;
    }
    const QVariant value = query_.valueAt(0, query_.fieldIndex(field));
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    return value.toDouble();
}

} // namespace qalta::purchasing

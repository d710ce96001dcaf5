/*
 * Builds the PostgreSQL text that lists materials with their stock, consumption, pending orders
 * and a purchase suggestion. An inner SELECT DISTINCT computes the figures per stock row; the
 * outer level sums stock and monthly consumption, derives availability from those sums and applies
 * the stock filter in HAVING. Choices arrive as named parameters, and the numeric codes pass
 * through one helper that turns them into integers. The text carries a marker inside the inner
 * WHERE: a caller that wants a movement period swaps it for the period condition, and otherwise it
 * stays there as an ordinary SQL comment.
 */
#include "purchasing/MaterialQuery.h"

namespace qalta::purchasing {

namespace {

// A code parameter as the integer column's value: NULL, which matches nothing, when the number is not
// a whole one, as the number compared with the integer column would (a cast alone rounds 1.5 to 2).
QString codigoInteiro(QStringView parameter) {
    // The single arg() call fills all the %1 places, so the parameter name is given without its
    // colon. With 7 the CASE yields 7; with 1.5, TRUNC gives 1, the test fails and the missing
    // ELSE makes the result NULL; 2147483648 is whole but over the limit, so it also becomes NULL
    // instead of raising an out-of-range error in the cast. A NULL parameter ends as NULL too. The
    // range test has to stay inside the CASE, because the cast is applied to whatever the CASE
    // returns.
    return QStringLiteral(
               "CAST(CASE WHEN :%1 = TRUNC(:%1) AND ABS(:%1) <= 2147483647 THEN :%1 END AS INTEGER)")
        .arg(parameter);
}

} // namespace

// PostgreSQL wants GROUP BY before HAVING and an alias on the inline view; the rest keeps
// the statement's lines. Each DECODE becomes a CASE whose result takes the type of its first
// result, the integer column, as DECODE does: a code filter then plans as an indexable
// "column = value". The warehouse of a stock row (the chosen one, or with "all" (0) the stock
// record's own) is spelled out at each use.
QStringList materialQuerySql() {
    // This one text is joined into the stock, monthly consumption and request figures and into the
    // WHERE, so that they all speak of the same warehouse. It stands only in ELSE branches: the
    // test for 0 before it looks at the raw parameter, and a code that is not whole therefore
    // reaches the ELSE and matches nothing.
    const QString almoxarifado = codigoInteiro(u"CODIGO_ALMOXARIFADO");
    // A column added to the outer list must also be in the inner SELECT and, unless it is summed,
    // in GROUP BY. The suggestion, traced: stock 20, pending orders 10, mean consumption 30 and
    // lead time 60 need 30 * 60/30 = 60 for resupply, leaving 20 + 10 - 60 = -30 available; with
    // minimum 50 and maximum 200 that is below the minimum, so it suggests 200 - (-30) = 230. From
    // 50 available upwards it suggests 0. A material, family or group code of 0 compares the
    // column with itself, which holds for any non-NULL value.
    return {
        QStringLiteral("SELECT /*PRG# 2075*/  /*+RULE*/ "),
        QStringLiteral("       CODIGO_MATERIAL,"),
        QStringLiteral("       NOME,"),
        QStringLiteral("       XYZ,"),
        QStringLiteral("       CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       SUM(ESTOQUE_ATUAL) ESTOQUE_ATUAL,"),
        QStringLiteral("       ESTOQUE_MINIMO,"),
        QStringLiteral("       ESTOQUE_MAXIMO,"),
        QStringLiteral("       CODIGO_ALMOXARIFADO,"),
        QStringLiteral("       CODIGO_FAMILIA,"),
        QStringLiteral("       FAMILIA,"),
        QStringLiteral("       CODIGO_GRUPO,"),
        QStringLiteral("       GRUPO,"),
        QStringLiteral("       APLICACAO_DIRETA,"),
        QStringLiteral("       CONSUMO_MEDIO,"),
        QStringLiteral("       SUM(CONSUMO_MES_ATUAL) CONSUMO_MES_ATUAL,"),
        QStringLiteral("       SUM(CONSUMO_MES_ANTERIOR) CONSUMO_MES_ANTERIOR,"),
        QStringLiteral("       ENTRADA_MES,"),
        QStringLiteral("       QUANTIDADE_PENDENTE,"),
        QStringLiteral("       QUANTIDADE_SOLICITACAO,"),
        QStringLiteral("       CUSTO_MEDIO,"),
        QStringLiteral("       POSICAO,"),
        QStringLiteral("       MEDIA_CONSUMO,"),
        QStringLiteral("       CONSUMO_PERIODO,"),
        QStringLiteral("       LEAD_TIME,"),
        QStringLiteral("       OC_PENDENTE,"),
        QStringLiteral("       COALESCE(MEDIA_CONSUMO,0) * COALESCE(LEAD_TIME/30,0) CONSUMO_RESSUPRIMENTOS,"),
        QStringLiteral("       COALESCE(SUM(ESTOQUE_ATUAL),0) + COALESCE(OC_PENDENTE,0) - "
                       "(COALESCE(MEDIA_CONSUMO,0) * COALESCE(LEAD_TIME/30,0)) DISPONIVEL,"),
        QStringLiteral("       CASE WHEN (COALESCE(SUM(ESTOQUE_ATUAL),0) + COALESCE(OC_PENDENTE,0) - "
                       "(COALESCE(MEDIA_CONSUMO,0) * COALESCE(LEAD_TIME/30,0))) < ESTOQUE_MINIMO  THEN "
                       "ESTOQUE_MAXIMO - (COALESCE(SUM(ESTOQUE_ATUAL),0) + COALESCE(OC_PENDENTE,0) - "
                       "(COALESCE(MEDIA_CONSUMO,0) * COALESCE(LEAD_TIME/30,0)))"),
        QStringLiteral("       ELSE 0 END SUGESTAO_COMPRA"),
        QStringLiteral("  FROM(SELECT DISTINCT "),
        QStringLiteral("       M.CODIGO_MATERIAL,"),
        QStringLiteral("       M.NOME,"),
        QStringLiteral("       CASE WHEN :CODIGO_ALMOXARIFADO = 0 THEN M.XYZ ELSE E.XYZ END XYZ,"),
        QStringLiteral("       M.CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       (SELECT v FROM QALTA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(M.CODIGO_MATERIAL,"
                       "CASE WHEN :CODIGO_ALMOXARIFADO = 0 THEN COALESCE(E.CODIGO_ALMOXARIFADO,"
                       "M.CODIGO_ALMOXARIFADO) ELSE ") +
            almoxarifado +
            QStringLiteral(" END, :PARAMETRO_DATA) v) "
                           "ESTOQUE_ATUAL,"),
        QStringLiteral("       E.ESTOQUE_MINIMO,"),
        QStringLiteral("       E.ESTOQUE_MAXIMO,"),
        QStringLiteral("       A.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("       M.CODIGO_FAMILIA,"),
        QStringLiteral("       F.NOME FAMILIA,"),
        QStringLiteral("       M.CODIGO_GRUPO,"),
        QStringLiteral("       G.NOME GRUPO,"),
        QStringLiteral("       M.APLICACAO_DIRETA,"),
        QStringLiteral("       (SELECT v FROM QALTA_MAT.CONSUMO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA) v) "
                       "CONSUMO_MEDIO,"),
        QStringLiteral(
            "       (SELECT v FROM QALTA_MAT.CONSUMO_ACUMULADO(CASE WHEN :CODIGO_ALMOXARIFADO = 0 THEN "
            "COALESCE(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) ELSE ") +
            almoxarifado +
            QStringLiteral(" END,"
                           "M.CODIGO_MATERIAL, :PARAMETRO_DATA, 'AT') v) CONSUMO_MES_ATUAL,"),
        QStringLiteral(
            "       (SELECT v FROM QALTA_MAT.CONSUMO_ACUMULADO(CASE WHEN :CODIGO_ALMOXARIFADO = 0 THEN "
            "COALESCE(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) ELSE ") +
            almoxarifado +
            QStringLiteral(" END,"
                           "M.CODIGO_MATERIAL, :PARAMETRO_DATA, 'AN') v) CONSUMO_MES_ANTERIOR,"),
        QStringLiteral("       (SELECT v FROM QALTA_MAT.ENTRADAS(M.CODIGO_MATERIAL, (:PARAMETRO_ENT_DATA), "
                       "QALTA.LAST_DAY(:PARAMETRO_ENT_DATA), A.CODIGO_EMPRESA ) v) ENTRADA_MES,"),
        QStringLiteral("       (SELECT v FROM PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL) v) "
                       "QUANTIDADE_PENDENTE,"),
        QStringLiteral(
            "       (SELECT v FROM PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(M.CODIGO_MATERIAL, "
            "CASE WHEN :CODIGO_ALMOXARIFADO = 0 THEN COALESCE(E.CODIGO_ALMOXARIFADO,"
            "M.CODIGO_ALMOXARIFADO) ELSE ") +
            almoxarifado +
            QStringLiteral(
                " END, :CODIGO_EMPRESA, "
                ":PARAMETRO_DATA, :ANO_SOLICITACAO, :NUMERO_SOLICITACAO) v) QUANTIDADE_SOLICITACAO,"),
        QStringLiteral("       (SELECT v FROM QALTA_MAT.CUSTO_MEDIO(M.CODIGO_MATERIAL, :PARAMETRO_DATA, "
                       "A.CODIGO_EMPRESA) v) CUSTO_MEDIO,"),
        QStringLiteral("       ((SELECT v FROM QALTA_MAT.ESTOQUE_ATUAL(M.CODIGO_MATERIAL, :PARAMETRO_DATA, "
                       "A.CODIGO_EMPRESA) v)) - E.ESTOQUE_MINIMO POSICAO,"),
        QStringLiteral(
            "       (SELECT v FROM QALTA_MAT.CONSUMO_MEDIO_PERIODO_MES(M.CODIGO_MATERIAL,:primeira_data,"
            "QALTA.LAST_DAY(:terceira_data),3) v) MEDIA_CONSUMO,"),
        QStringLiteral(
            "       (SELECT v FROM QALTA_MAT.CONSUMO_MEDIO_PERIODO(M.CODIGO_MATERIAL, :DATA_INICIAL, "
            ":DATA_FINAL, A.CODIGO_EMPRESA) v) CONSUMO_PERIODO,"),
        QStringLiteral("       M.LEAD_TIME,"),
        QStringLiteral("       (SELECT v FROM PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(M.CODIGO_MATERIAL, "
                       ":CODIGO_EMPRESA) v) OC_PENDENTE"),
        QStringLiteral("  FROM QALTA_MAT.ESTOQUE E"),
        QStringLiteral("       RIGHT JOIN QALTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL,"),
        QStringLiteral("       QALTA_MAT.FAMILIA F,"),
        QStringLiteral("       QALTA_MAT.GRUPO G,"),
        QStringLiteral("       QALTA_MAT.ALMOXARIFADO A"),
        QStringLiteral(" WHERE M.CODIGO_FAMILIA = F.CODIGO_FAMILIA"),
        QStringLiteral("   AND M.CODIGO_GRUPO = G.CODIGO_GRUPO"),
        QStringLiteral("   AND F.CODIGO_FAMILIA = G.CODIGO_FAMILIA"),
        QStringLiteral("   AND G.ATIVO = 1"),
        QStringLiteral("   AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO"),
        QStringLiteral("   AND M.CODIGO_MATERIAL = CASE WHEN :CODIGO_MATERIAL = 0 THEN M.CODIGO_MATERIAL "
                       "ELSE ") +
            codigoInteiro(u"CODIGO_MATERIAL") + QStringLiteral(" END"),
        QStringLiteral("   AND M.CODIGO_IDENTIFICACAO = CASE WHEN :CODIGO_IDENTIFICACAO = 0 THEN "
                       "M.CODIGO_IDENTIFICACAO ELSE ") +
            codigoInteiro(u"CODIGO_IDENTIFICACAO") + QStringLiteral(" END"),
        QStringLiteral("   AND M.CODIGO_FAMILIA = CASE WHEN :CODIGO_FAMILIA = 0 THEN M.CODIGO_FAMILIA "
                       "ELSE ") +
            codigoInteiro(u"CODIGO_FAMILIA") + QStringLiteral(" END"),
        QStringLiteral("   AND M.CODIGO_GRUPO = CASE WHEN :CODIGO_GRUPO = 0 THEN M.CODIGO_GRUPO "
                       "ELSE ") +
            codigoInteiro(u"CODIGO_GRUPO") + QStringLiteral(" END"),
        QStringLiteral(
            "   AND COALESCE(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) = CASE :CODIGO_ALMOXARIFADO "
            "WHEN 0 THEN M.CODIGO_ALMOXARIFADO ELSE ") +
            almoxarifado + QStringLiteral(" END"),
        QStringLiteral("   AND CASE WHEN :CODIGO_ALMOXARIFADO = 0 THEN M.XYZ ELSE E.XYZ END IN (:X, :Y, :Z)"),
        QStringLiteral("   AND E.ATIVO = 1"),
        QStringLiteral("       /*FILTRO*/"),
        QStringLiteral(""),
        QStringLiteral("      ) MATERIAIS"),
        QStringLiteral(
            "GROUP BY CODIGO_MATERIAL, NOME, XYZ, CODIGO_UNIDADE_MEDIDA, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, "
            "CODIGO_ALMOXARIFADO, CODIGO_FAMILIA, FAMILIA, CODIGO_GRUPO, GRUPO, APLICACAO_DIRETA, "
            "CONSUMO_MEDIO, ENTRADA_MES, QUANTIDADE_PENDENTE, QUANTIDADE_SOLICITACAO, CUSTO_MEDIO, "
            "POSICAO, MEDIA_CONSUMO, CONSUMO_PERIODO, LEAD_TIME, OC_PENDENTE"),
        QStringLiteral(
            "HAVING (((:ESTOQUE = 1) AND SUM(ESTOQUE_ATUAL) <= ESTOQUE_MINIMO ) OR (:ESTOQUE = 0))"),
        QStringLiteral("   AND (((:ESTOQUE = 1) AND ESTOQUE_MAXIMO > 0 ) OR (:ESTOQUE = 0))"),
        QStringLiteral(""),
        QStringLiteral("ORDER BY NOME"),
    };
}

// The marker is returned without indentation, while its line in materialQuerySql() begins with
// spaces, so it is found as a part of that line and not by comparing whole lines. Both spellings
// must change together, or the period filter finds no place to go. It follows the last condition
// of the inner WHERE, where the alias M is still visible.
QString materialFilterMarker() {
    return QStringLiteral("/*FILTRO*/");
}

// The text begins with AND because it continues the inner WHERE at the marker, and it relies on
// the alias M of that level; placed outside the inline view it would not resolve. Its two date
// parameters already occur in the main statement for CONSUMO_PERIODO, so the same period drives
// both the figure and the filter, and the caller has no new parameter to bind.
QString materialPeriodFilterSql() {
    // EXISTS only asks whether an entry is there, so a material with ten ledger entries in the
    // period adds no extra rows to the sums. BETWEEN includes both end dates.
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM QALTA_MAT.CONTA_CORRENTE_ESTOQUE WHERE "
                          "CONTA_CORRENTE_ESTOQUE.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND "
                          "CONTA_CORRENTE_ESTOQUE.DATA_SALDO BETWEEN :DATA_INICIAL AND :DATA_FINAL) ");
}

} // namespace qalta::purchasing

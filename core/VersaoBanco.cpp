/*
 * Compares the schema version recorded in the connected database with the one compiled into the
 * module, reads the state of the period figures, and words both results for the user. The query
 * functions return plain values; the text functions take those values, run no statement and return
 * an empty string when there is nothing to report. Check the version first, because the period
 * query names objects an older schema may lack.
 */
#include "core/VersaoBanco.h"

#include "db/Query.h"

#include <QCoreApplication>

namespace qalta {

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks below, or no translation is found
// and the Portuguese source text is shown.
QString texto(const char* source) {
    return QCoreApplication::translate("VersaoBanco", source);
}

int inteiro(const QString& sql, const QString& campo) {
    db::Query q;
    q.sql() << sql;
    q.open();
    return q.fieldByName(campo).asInteger();
}

} // namespace

int versaoEsperadaDoBanco() {
    return QALTA_SCHEMA_VERSION;
}

int versaoDoBanco() {
    // to_regclass gives null for a missing table instead of failing. The -1 only says that the
    // version table exists: reading it needs a second statement, since PostgreSQL resolves table
    // names before running anything and would reject this one where the table is missing.
    const int registrada =
        inteiro(QStringLiteral("SELECT CASE WHEN to_regclass('qalta.versao_esquema') IS NOT "
                               "NULL THEN -1\n"
                               "            WHEN to_regclass('qalta_mat.material') IS NOT "
                               "NULL THEN 1 ELSE 0 END \"Versao\""),
                QStringLiteral("Versao"));
    if (registrada >= 0)
        return registrada;
    // An empty version table gives 0, the same answer as a database without the module's objects.
    return inteiro(QStringLiteral("SELECT coalesce(max(versao), 0) \"Versao\" FROM qalta.versao_esquema"),
                   QStringLiteral("Versao"));
}

QString textoVersaoDoBanco(int versaoBanco, int versaoEsperada) {
    if (versaoBanco == versaoEsperada)
        return {};
    // Tested before the general older case, so that the user is told to install, not upgrade. With
    // 5 expected, 0 asks for install, 3 for upgrade, and 6 falls through to the last text.
    if (versaoBanco == 0)
        return texto(QT_TRANSLATE_NOOP("VersaoBanco",
                                       "O banco de dados não contém os objetos do módulo de compras.\n"
                                       "Peça ao administrador do banco que execute: qalta-db install"));
    if (versaoBanco < versaoEsperada)
        return texto(QT_TRANSLATE_NOOP(
                         "VersaoBanco",
                         "O banco de dados está na versão %1 e este módulo precisa da versão %2.\n"
                         "Peça ao administrador do banco que execute: qalta-db upgrade"))
            .arg(versaoBanco)
            .arg(versaoEsperada);
    return texto(QT_TRANSLATE_NOOP(
                     "VersaoBanco",
                     "O banco de dados está na versão %1, mais nova que a versão %2 deste módulo.\n"
                     "Peça a atualização do módulo (pacote qalta-compras)."))
        .arg(versaoBanco)
        .arg(versaoEsperada);
}

SituacaoPeriodo situacaoPeriodo() {
    db::Query q;
    q.sql() << QStringLiteral("SELECT qalta_mat.periodo_posicao_em_dia()::integer \"Em_Dia\",")
            << QStringLiteral("       (SELECT count(*) FROM qalta.rotina_agendada")
            << QStringLiteral("         WHERE rotina = 'atualiza_periodo_posicao') \"Agendada\"");
    q.open();
    return {q.fieldByName(QStringLiteral("Em_Dia")).asInteger() == 1,
            q.fieldByName(QStringLiteral("Agendada")).asInteger() > 0};
}

QString textoSituacaoPeriodo(const SituacaoPeriodo& situacao) {
    // Both problems together must be tested first, or the next test would hide the missing
    // schedule.
    if (!situacao.emDia && !situacao.agendada)
        return texto(QT_TRANSLATE_NOOP(
            "VersaoBanco", "Os números do período são de um mês anterior e estão sendo lidos pelo "
                           "caminho lento (mesmos valores, consulta mais demorada). A rotina mensal "
                           "não está agendada: peça ao administrador do banco que execute "
                           "qalta-db schedule."));
    if (!situacao.emDia)
        return texto(QT_TRANSLATE_NOOP("VersaoBanco",
                                       "Os números do período ainda não foram atualizados neste mês e estão "
                                       "sendo lidos pelo caminho lento (mesmos valores, consulta mais "
                                       "demorada)."));
    if (!situacao.agendada)
        return texto(QT_TRANSLATE_NOOP(
            "VersaoBanco", "A rotina mensal dos números do período não está agendada: a partir do "
                           "dia 1º eles serão lidos pelo caminho lento. Peça ao administrador do "
                           "banco que execute qalta-db schedule."));
    return {};
}

} // namespace qalta

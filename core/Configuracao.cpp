/*
 * Reads two settings tables with one query each and turns the row found into plain booleans. The
 * result is a value that no longer depends on the queries, which end with the call.
 */
#include "core/Configuracao.h"

#include "db/Field.h"
#include "db/Query.h"

namespace qalta {

namespace {

const QStringList kConfigSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ * FROM QALTA.CONFIG_QALTA"),
};

const QStringList kParametroMateriaisSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ * FROM QALTA_MAT.PARAMETRO_MATERIAIS"),
};

// The flags of CONFIG_QALTA are 0 or 1.
bool ligado(const db::Query& linha, const QString& coluna) {
    // The emptiness test comes first, so no field is read without a row. A 2 counts as off here,
    // whereas the test on visualiza_sugestao_compra takes it as on.
    return !linha.isEmpty() && linha.fieldByName(coluna).asInteger() == 1;
}

} // namespace

Configuracao leConfiguracao() {
    db::Query config;
    config.setSql(kConfigSql);
    config.open();
    db::Query parametros;
    parametros.setSql(kParametroMateriaisSql);
    parametros.open();

    Configuracao lida;
    lida.utilizaBaixaSolicitCompra = ligado(config, QStringLiteral("Utiliza_Baixa_Solicit_Compra"));
    lida.utilizaLeadTime = ligado(config, QStringLiteral("UTILIZA_LEAD_TIME"));
    lida.planoContasUnificado = ligado(config, QStringLiteral("plano_contas_unificado"));
    lida.utilizaReplicacaoDados = ligado(config, QStringLiteral("utiliza_replicacao_dados"));
    // Any value but zero, as the materials' parameters have always been read.
    lida.visualizaSugestaoCompra =
        !parametros.isEmpty() &&
        parametros.fieldByName(QStringLiteral("visualiza_sugestao_compra")).asFloat() != 0.0;
    return lida;
}

} // namespace qalta

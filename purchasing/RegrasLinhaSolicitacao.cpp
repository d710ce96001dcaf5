/*
 * Checks a purchase request line against the database and derives the values it can fill in by
 * itself, such as the expected date, commitment, cost object and stock account. A check that fails
 * throws LinhaRecusada with its reason, while a derivation that finds nothing returns an empty
 * optional or zeros. Some queries are members prepared in the constructor and are closed, bound
 * and reopened on each use; others are local to one method. The budget part reads the account
 * first into an ObjetoDaConta, whose counts then steer the cost object check. The candidate query
 * is shared, so its rows must be read before it is opened again.
 */
#include "purchasing/RegrasLinhaSolicitacao.h"

#include "core/Qalta.h"
#include "purchasing/PesquisasLinhaSolicitacao.h"

#include <QRegularExpression>
#include <cmath>

namespace qalta::purchasing {

namespace {

// --- statements of the line's checks and derivations ---------------------------------------------------

const QStringList kPesquisaMaterialSql = {
    QStringLiteral(
        "SELECT /*PRG# 1599*/ MATERIAL.CODIGO_MATERIAL, MATERIAL.NOME MATERIAL, MATERIAL.CODIGO_GRUPO, "
        "MATERIAL.CODIGO_UNIDADE_MEDIDA,"),
    QStringLiteral("       FAMILIA.NOME FAMILIA, GRUPO.CODIGO_FAMILIA, GRUPO.NOME GRUPO, "
                   "UNIDADE_MEDIDA.DESCRICAO UNIDADE_MEDIDA, IDENTIFICACAO.COMPRA EFETUA_COMPRA"),
    QStringLiteral("  FROM QALTA_MAT.MATERIAL, QALTA_MAT.FAMILIA, QALTA_MAT.GRUPO, QALTA_MAT.UNIDADE_MEDIDA, "
                   "QALTA_MAT.IDENTIFICACAO"),
    QStringLiteral(" WHERE MATERIAL.CODIGO_FAMILIA = GRUPO.CODIGO_FAMILIA"),
    QStringLiteral("   AND MATERIAL.CODIGO_GRUPO = GRUPO.CODIGO_GRUPO"),
    QStringLiteral("   AND GRUPO.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA"),
    QStringLiteral("   AND MATERIAL.CODIGO_UNIDADE_MEDIDA = UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA"),
    QStringLiteral("   AND IDENTIFICACAO.CODIGO_IDENTIFICACAO = MATERIAL.CODIGO_IDENTIFICACAO"),
    QStringLiteral("   AND MATERIAL.CODIGO_MATERIAL=:material"),
};

// The family and group of the line's own material, whatever material the console's list stands on.
const QStringList kMaterialDaLinhaSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ M.CODIGO_FAMILIA, F.NOME FAMILIA, M.CODIGO_GRUPO, G.NOME GRUPO, "
                   "M.APLICACAO_DIRETA"),
    QStringLiteral("  FROM QALTA_MAT.MATERIAL M, QALTA_MAT.FAMILIA F, QALTA_MAT.GRUPO G"),
    QStringLiteral(" WHERE M.CODIGO_FAMILIA = F.CODIGO_FAMILIA"),
    QStringLiteral("   AND M.CODIGO_FAMILIA = G.CODIGO_FAMILIA"),
    QStringLiteral("   AND M.CODIGO_GRUPO = G.CODIGO_GRUPO"),
    QStringLiteral("   AND M.CODIGO_MATERIAL = :material"),
};

// COALESCE makes a material without a lead time count as 0 days.
const QStringList kLeadTimeSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ COALESCE(LEAD_TIME,0) LEAD_TIME"),
    QStringLiteral("  FROM QALTA_MAT.MATERIAL"),
    QStringLiteral(" WHERE CODIGO_MATERIAL=:material"),
};

// Counts only the linked commitments; the group's own commitment, which conjuntoDoGrupo() also
// includes, is not part of this number.
const QStringList kChecagemSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ COUNT(*) CONTADOR"),
    QStringLiteral("  FROM QALTA_MAT.GRUPO_OBJETO_EMPENHO"),
    QStringLiteral(" WHERE CODIGO_FAMILIA = :familia"),
    QStringLiteral("   AND CODIGO_GRUPO = :grupo"),
};

const QStringList kChecagem3Sql = {
    QStringLiteral("SELECT /*PRG #1599*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO"),
    QStringLiteral("  FROM QALTA_MAT.GRUPO_OBJETO_EMPENHO"),
    QStringLiteral(" WHERE CODIGO_FAMILIA = :familia"),
    QStringLiteral("   AND CODIGO_GRUPO = :grupo"),
    QStringLiteral("   AND CODIGO_EMPENHO = :empenho"),
};

// possui_objeto_custo is the number of cost objects linked to the account, not a flag. The
// object's code is filled only when that number is exactly 1, which also keeps the scalar
// sub-select from returning several rows. With 3 links the code is NULL, and the LEFT JOIN keeps
// the account's row with an empty description.
const QStringList kContaContabilSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ Tmp.*, o.descricao"),
    QStringLiteral("  FROM (SELECT e.codigo_empenho,"),
    QStringLiteral("               c.possui_centro_custo,"),
    QStringLiteral("               (SELECT COUNT(1) FROM qalta_fis.conta_contabil_objeto_custo co WHERE "
                   "co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,"),
    QStringLiteral(
        "               CASE (SELECT COUNT(1) FROM qalta_fis.conta_contabil_objeto_custo co WHERE "
        "co.codigo_conta_contabil = c.codigo_conta_contabil) WHEN 1 THEN (SELECT co.codigo_objeto_custo "
        "FROM qalta_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = "
        "c.codigo_conta_contabil) ELSE NULL END codigo_objeto_custo,"),
    QStringLiteral("               c.codigo_conta_contabil,"),
    QStringLiteral("               c.conta"),
    QStringLiteral("          FROM qalta_ger.empenho e, qalta_fis.conta_contabil c"),
    QStringLiteral("         WHERE e.codigo_empenho = c.conta"),
    QStringLiteral("           AND e.codigo_empenho = :codigo_empenho"),
    QStringLiteral(
        "           AND ((c.codigo_empresa = :codigo_empresa) OR (codigo_empresa IN (SELECT "
        "e.codigo_empresa FROM qalta_fis.filial e WHERE e.codigo_empresa_filial = :codigo_empresa)))"),
    QStringLiteral("       ) tmp"),
    QStringLiteral("  LEFT JOIN qalta_ger.objeto_custo o ON tmp.codigo_objeto_custo = o.codigo_objeto_custo"),
};

// The candidate commitments of a material's group for a company. The group-linked branch looks at the
// accounts of company 1, as the chart of accounts is kept there.
QStringList candidatosSql(bool comFiltro) {
    using namespace pesquisas;
    const QString grupo = conjuntoDoGrupo(QStringLiteral(":CODIGO_GRUPO"), QStringLiteral(":CODIGO_FAMILIA"));
    // The two halves exclude each other, because the NOT EXISTS does not depend on the row being
    // read: either the company's accounts come, marked '0', or the group's own, marked '1'. One
    // row's mensagem therefore speaks for the whole result, and verificaContaDoMaterial() relies
    // on that.
    QStringList sql = {
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT S.*, '0' mensagem"),
        QStringLiteral(
            "  FROM (SELECT DESCRICAO \"DESCRIÇÃO\", CODIGO_EMPENHO \"CÓDIGO\" FROM QALTA_GER.EMPENHO "
            "WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1)S, QALTA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral(" WHERE S.\"CÓDIGO\" = CC.CONTA"),
        QStringLiteral("   AND ") + empresaOuMatriz(QStringLiteral("CC"), QStringLiteral(":CODIGO_EMPRESA")),
        QStringLiteral("   AND ") + contaFolha(),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM (") + grupo +
            QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("                    WHERE X2.CODIGO_EMPENHO = CC.CONTA AND ") +
            empresaOuMatriz(QStringLiteral("CC"), QStringLiteral("1")) + QStringLiteral(" AND ") +
            contaFolha() + QStringLiteral(")"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT X2.DESCRICAO_EMPENHO, X2.CODIGO_EMPENHO, '1' mensagem"),
        QStringLiteral("  FROM (") + grupo + QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral(" WHERE X2.CODIGO_EMPENHO = CC.CONTA"),
        QStringLiteral("   AND ") + empresaOuMatriz(QStringLiteral("CC"), QStringLiteral("1")),
        QStringLiteral("   AND ") + contaFolha(),
        QStringLiteral(") candidatos"),
    };
    // The filter stands outside the union, so it cannot influence which half supplies the
    // candidates. An account outside the group's set gives an empty result here instead of falling
    // back to the company's accounts.
    if (comFiltro) {
        sql << QStringLiteral("WHERE \"CÓDIGO\" = :CODIGO_EMPENHO");
    }
    return sql;
}

// Both sides are upper-cased, so the case in which the user name was typed does not matter.
const QStringList kPermissaoEmpenhoSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ f.alterar_empenho_solicit_compra \"Altera_Empenho\""),
    QStringLiteral("  FROM qalta_rh.funcionario f"),
    QStringLiteral(" WHERE UPPER(f.Username) = UPPER(:username)"),
};

const QStringList kEmpenhoExisteSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ Codigo_Empenho FROM QALTA_GER.Empenho"),
    QStringLiteral("WHERE Codigo_Empenho = :empenho"),
};

const QStringList kEmpenhoAtivoSql = {
    QStringLiteral(" Select /*PRG# 1599*/ ativo from qalta_ger.empenho "),
    QStringLiteral("  Where codigo_empenho = :codigo_empenho "),
};

const QStringList kFamiliaGrupoSql = {
    QStringLiteral("SELECT /*PRG #1597*/ codigo_familia, codigo_grupo FROM QALTA_MAT.Material"),
    QStringLiteral("WHERE codigo_material = :cod_material"),
};

const QStringList kObjetoExisteSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ Codigo_Objeto_Custo FROM QALTA_GER.Objeto_Custo"),
    QStringLiteral("WHERE Codigo_Objeto_Custo = :objeto"),
};

const QStringList kObjetoAtivoSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ ativo from QALTA_ger.objeto_custo"),
    QStringLiteral("where codigo_objeto_custo = :codigo_objeto_custo "),
};

// The condition on the two closing dates matches the one in ordensServico(), so a typed number is
// accepted on the same terms as one picked from the list.
const QStringList kOrdemServicoSql = {
    QStringLiteral(
        "SELECT os.descricao_ordem_servico, os.sequencial_ordem_servico FROM qalta_man.ordem_servico os "
        "WHERE os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL AND "
        "os.sequencial_ordem_servico = :sequencial_ordem_servico"),
};

// The company condition is what makes a warehouse of another company come back as no row.
const QStringList kAlmoxarifadoSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ CODIGO_ALMOXARIFADO , NOME FROM QALTA_MAT.V_ALMOXARIFADO WHERE "
                   "CODIGO_EMPRESA = :codigo_empresa"),
    QStringLiteral(" AND CODIGO_ALMOXARIFADO = :codigo_almoxarifado"),
};

// Stock and monthly consumption are taken at the server's current time, while the quarterly
// average, pending requests and last price follow the request's date. The previous month starts at
// the first of this month minus one month, and its end is taken from today minus one month: on 31
// March PostgreSQL moves that back to the last day of February, so it stays in the right month.
// Minimum and maximum come from the stock row and fall back to the material's own values where
// that row has NULL.
const QStringList kIndicadoresSql = {
    QStringLiteral("select /*prg #1597*/"),
    QStringLiteral(
        "       (SELECT v FROM qalta_mat.estoque_atual_almoxarifado(m.codigo_material,CASE "
        ":codigo_almoxarifado WHEN 0 THEN coalesce(e.codigo_almoxarifado,m.codigo_almoxarifado) ELSE "
        ":codigo_almoxarifado END, LOCALTIMESTAMP(0)) v) \"estoque_atual\","),
    QStringLiteral("       coalesce(e.estoque_minimo, m.estoque_minimo) estoque_minimo,"),
    QStringLiteral("       coalesce(e.estoque_maximo, m.estoque_maximo) estoque_maximo,"),
    QStringLiteral(
        "       (SELECT v FROM qalta_mat.saidas(m.codigo_material, date_trunc('month', LOCALTIMESTAMP(0)), "
        "LOCALTIMESTAMP(0), a.codigo_empresa) v) consumo_mes_atual,"),
    QStringLiteral(
        "       (SELECT v FROM qalta_mat.saidas(m.codigo_material, date_trunc('month', LOCALTIMESTAMP(0)) "
        "- interval '1 month', qalta.last_day(LOCALTIMESTAMP(0) - interval '1 month'), a.codigo_empresa) "
        "v) consumo_mes_anterior,"),
    QStringLiteral(
        "       coalesce((SELECT v FROM pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, "
        ":data_solicitacao, a.codigo_empresa) v),0) consumo_medio_trimestral,"),
    QStringLiteral(
        "       coalesce((SELECT v FROM pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, "
        "CASE :codigo_almoxarifado WHEN 0 THEN coalesce(e.codigo_almoxarifado,m.codigo_almoxarifado) "
        "ELSE :codigo_almoxarifado END, :codigo_empresa, :data_solicitacao, :ano_solicitacao, "
        ":numero_solicitacao) v),0) qtde_solicitacao_pendente,"),
    QStringLiteral("       coalesce((SELECT v FROM pkg_ordem_compra.quantidade_pendente(m.codigo_material, "
                   ":codigo_empresa) v),0) oc_pendente,"),
    QStringLiteral(
        "       coalesce((SELECT v FROM pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material,"
        ":data_solicitacao, :codigo_empresa) v),0) preco_ultima_compra"),
    QStringLiteral("  from qalta_mat.material m LEFT JOIN qalta_mat.estoque e ON m.codigo_material = "
                   "e.codigo_material, qalta_mat.almoxarifado a"),
    QStringLiteral(" where m.codigo_almoxarifado = a.codigo_almoxarifado"),
    QStringLiteral("   and m.codigo_material = :codigo_material"),
    QStringLiteral(
        "   and coalesce(e.codigo_almoxarifado,m.codigo_almoxarifado) = CASE :codigo_almoxarifado WHEN 0 "
        "THEN m.codigo_almoxarifado ELSE :codigo_almoxarifado END"),
    QStringLiteral("   and e.ativo = 1"),
};

// --- statements of the checks and derivations of the save

const QStringList kObjetoDaContaSql = {
    QStringLiteral(
        "SELECT /*PRG# 1599*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
        "QALTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
    QStringLiteral("   AND EXISTS (SELECT 1 FROM qalta_fis.conta_contabil_objeto_custo co WHERE "
                   "co.codigo_objeto_custo = o.codigo_objeto_custo "),
    QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"),
    QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo"),
};

// An account passes only as an active commitment of financial type 1, a leaf of the chart, and
// owned by the company or its head office. Failing any one of these gives no row, and
// verificaOrcamento() reports them all as the same refusal.
const QStringList kContaValidaSql = {
    QStringLiteral(" SELECT /*PRG #2073*/ E.CODIGO_EMPENHO "),
    QStringLiteral("   FROM QALTA_GER.EMPENHO E, QALTA_FIS.CONTA_CONTABIL CC"),
    QStringLiteral("  WHERE E.ATIVO = 1"),
    QStringLiteral("    AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
    QStringLiteral("    AND E.CODIGO_EMPENHO = CC.CONTA"),
    QStringLiteral(
        "    AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR ( CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
        "QALTA_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))"),
    QStringLiteral("    AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
    QStringLiteral("    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
};

// The group's stock account: the group's own account, or under utiliza_grupo_contas the one the group
// keeps for the company (or its head office).
const QStringList kContaEstoqueSql = {
    QStringLiteral(" SELECT /*PRG# 2073*/ cc.conta codigo_conta_contabil "),
    QStringLiteral(
        "   FROM qalta.config_qalta c, qalta_mat.grupo g, qalta_mat.material m, qalta_fis.conta_contabil cc"),
    QStringLiteral("  WHERE m.codigo_familia = g.codigo_familia"),
    QStringLiteral("    AND m.codigo_grupo = g.codigo_grupo"),
    QStringLiteral("    AND g.conta_contabil = cc.codigo_conta_contabil"),
    QStringLiteral("    AND m.codigo_material = :codigo_material"),
    QStringLiteral("    AND c.utiliza_grupo_contas = 0"),
    QStringLiteral(" UNION ALL "),
    QStringLiteral(" SELECT /*PRG# 2073*/ cc.conta codigo_conta_contabil "),
    QStringLiteral("   FROM qalta.config_qalta c, qalta_mat.grupo_conta_contabil gc, qalta_mat.material m, "
                   "qalta_fis.conta_contabil cc"),
    QStringLiteral("  WHERE m.codigo_familia = gc.codigo_familia"),
    QStringLiteral("    AND m.codigo_grupo = gc.codigo_grupo"),
    QStringLiteral("    AND gc.conta_estoque = cc.codigo_conta_contabil"),
    QStringLiteral("    AND m.codigo_material = :codigo_material"),
    QStringLiteral("    AND ( (gc.codigo_empresa = :codigo_empresa) OR (:codigo_empresa IN (SELECT "
                   "codigo_empresa_filial "
                   "FROM qalta_fis.filial WHERE codigo_empresa = gc.codigo_empresa ) ) )"),
    QStringLiteral("    AND c.utiliza_grupo_contas = 1"),
};

const QStringList kObjetoDoAlmoxarifadoSql = {
    QStringLiteral(" SELECT /*PRG# 2073*/ codigo_objeto_custo "),
    QStringLiteral("  FROM qalta_mat.v_almoxarifado "),
    QStringLiteral(" WHERE codigo_almoxarifado = :codigo_almoxarifado "),
};

// The request stores at most 11 whole digits.
constexpr double kQuantidadeLimite = 1e11;

// Keeps "no row" and "NULL in the first row" apart from a real code 0, which a bare asFloat()
// could not do. Only the first row counts, and these statements have no ORDER BY, so with several
// rows the server decides which one that is.
std::optional<double> primeiroCodigo(db::Query& query, const QString& column) {
    if (query.isEmpty() || query.fieldByName(column).isNull()) {
        return std::nullopt;
    }
    return query.fieldByName(column).asFloat();
}

// Column names pass through fromLatin1(), so this is for ASCII names. The accented "CÓDIGO" is
// read through a QStringLiteral instead.
qint64 inteiro(const db::Query& query, const char* column) {
    return query.fieldByName(QString::fromLatin1(column)).asInteger();
}

} // namespace

// The what() text is the same for every refusal; the reason carried beside it is what tells them
// apart and what mensagemDa() turns into words for the user.
LinhaRecusada::LinhaRecusada(Recusa motivo)
    : std::runtime_error("linha de solicitação recusada"), motivo_(motivo) {}

// A cost centre flag of 1 with one linked object gives Unico, and 1 with three objects gives
// Livre. Any other non-zero flag is Livre as well, even with one object, while a flag of 0 is
// Nenhum whatever the number of links.
ObjetoDaConta::Regra ObjetoDaConta::regra() const {
    if (centroCusto == 1 && objetos == 1) {
        return Regra::Unico;
    }
    return centroCusto != 0 ? Regra::Livre : Regra::Nenhum;
}

RegrasLinhaSolicitacao::RegrasLinhaSolicitacao(const Configuracao& configuracao)
    : configuracao_(configuracao) {
    const std::pair<db::Query*, const char*> nomes[] = {
        {&Q_Pesquisa_Material, "Q_Pesquisa_Material"},
        {&Q_Lead_Time, "Q_Lead_Time"},
        {&Q_Checagem, "Q_Checagem"},
        {&Q_Checagem3, "Q_Checagem3"},
        {&Q_ContaContabil, "Q_ContaContabil"},
        {&Q_Verifica_conta_contabil, "Q_Verifica_conta_contabil"},
        {&Q_Verifica_Solicitacao, "Q_Verifica_Solicitacao"},
    };
    for (const auto& [query, name] : nomes) {
        query->setObjectName(QString::fromLatin1(name));
    }
    // These texts stay the same for the object's life; later calls only close the query, bind new
    // values and open it again.
    Q_Pesquisa_Material.setSql(kPesquisaMaterialSql);
    Q_Lead_Time.setSql(kLeadTimeSql);
    Q_Checagem.setSql(kChecagemSql);
    Q_Checagem3.setSql(kChecagem3Sql);
    Q_ContaContabil.setSql(kContaContabilSql);
    // Only a starting text: abreCandidatos() replaces it on each opening, with or without the
    // commitment filter.
    Q_Verifica_conta_contabil.setSql(candidatosSql(true));
    preparaGravacao();
}

RegrasLinhaSolicitacao::~RegrasLinhaSolicitacao() = default;

// --- what a line starts from ---------------------------------------------------------------------------

ConfiguracaoLinha RegrasLinhaSolicitacao::configuracao() const {
    // The braces fill ConfiguracaoLinha by position, so the order here has to follow its fields;
    // two swapped flags of the same type would go unnoticed.
    return {configuracao_.utilizaBaixaSolicitCompra, configuracao_.utilizaLeadTime,
            configuracao_.planoContasUnificado, configuracao_.utilizaReplicacaoDados};
}

MaterialDaLinha RegrasLinhaSolicitacao::materialDaLinha(double material) {
    db::Query query;
    query.setSql(kMaterialDaLinhaSql);
    query.param(QStringLiteral("material")).setFloat(material);
    query.open();
    const auto numero = [&query](const char* name) {
        return query.fieldByName(QString::fromLatin1(name)).asFloat();
    };
    const auto texto = [&query](const char* name) {
        return query.fieldByName(QString::fromLatin1(name)).asString();
    };
    // Filled by position: the three numbers first, then the two names. The inner joins mean that a
    // material whose family or group is not found gives no row at all.
    return {numero("CODIGO_FAMILIA"), numero("CODIGO_GRUPO"), numero("APLICACAO_DIRETA"), texto("FAMILIA"),
            texto("GRUPO")};
}

// The pair is family first, then group, the order in which the budget methods also take them.
std::pair<double, double> RegrasLinhaSolicitacao::familiaGrupo(const QVariant& material) {
    db::Query query;
    query.setSql(kFamiliaGrupoSql);
    query.param(QStringLiteral("cod_material")).setValue(material);
    query.open();
    return {query.fieldByName(QStringLiteral("codigo_familia")).asFloat(),
            query.fieldByName(QStringLiteral("codigo_grupo")).asFloat()};
}

IndicadoresMaterial RegrasLinhaSolicitacao::indicadores(const LinhaSolicitacao& linha) {
    db::Query figuras;
    figuras.setSql(kIndicadoresSql);
    figuras.param(QStringLiteral("codigo_almoxarifado")).setFloat(linha.almoxarifado);
    figuras.param(QStringLiteral("codigo_material")).setFloat(linha.material);
    // Only the calendar date is bound, so the time of day of the request has no effect on the
    // figures.
    figuras.param(QStringLiteral("data_solicitacao")).setDate(linha.data.date());
    figuras.param(QStringLiteral("codigo_empresa")).setFloat(linha.empresa);
    figuras.param(QStringLiteral("ano_solicitacao")).setFloat(linha.ano);
    figuras.param(QStringLiteral("numero_solicitacao")).setFloat(linha.numero);
    figuras.open();
    // Without a row every figure reads 0.
    const auto figura = [&figuras](const char* column) {
        return figuras.fieldByName(QString::fromLatin1(column)).asFloat();
    };
    // The values follow the field order of IndicadoresMaterial. They are all of one type, so a
    // misplaced line would compile and show one figure under another's name.
    return {figura("estoque_atual"),
            figura("estoque_minimo"),
            figura("estoque_maximo"),
            figura("consumo_mes_atual"),
            figura("consumo_mes_anterior"),
            figura("consumo_medio_trimestral"),
            figura("qtde_solicitacao_pendente"),
            figura("oc_pendente"),
            figura("preco_ultima_compra")};
}

std::optional<QDateTime> RegrasLinhaSolicitacao::previsaoPeloLeadTime(const LinhaSolicitacao& linha) {
    Q_Lead_Time.close();
    Q_Lead_Time.param(QStringLiteral("material")).setFloat(linha.material);
    Q_Lead_Time.open();
    // The query is opened before this test, so Q_Lead_Time stands on the line's material even when
    // there is no date to count from.
    if (!linha.data.isValid()) {
        return std::nullopt;
    }
    // A request of 10 March with a lead time of 15 gives 25 March. These are calendar days, and a
    // lead time of 0 returns the request's own date.
    return linha.data.addDays(inteiro(Q_Lead_Time, "LEAD_TIME"));
}

bool RegrasLinhaSolicitacao::podeAlterarEmpenho() {
    db::Query permissao;
    permissao.setSql(kPermissaoEmpenhoSql);
    permissao.param(QStringLiteral("username")).setString(CurrentUser());
    permissao.open();
    // Only the value 1 grants the change; a user without an employee row is therefore denied.
    return inteiro(permissao, "Altera_Empenho") == 1;
}

// --- the checks of the fields --------------------------------------------------------------------------

void RegrasLinhaSolicitacao::verificaQuantidade(double quantidade) {
    // An exact 0 counts as not filled in. The limit below uses the absolute value, so it holds for
    // both signs: 99,999,999,999.9999 passes and 100,000,000,000 is refused.
    if (quantidade == 0.0) {
        throw LinhaRecusada(Recusa::QuantidadeAusente);
    }
    // Refused here, not by the server.
    if (std::fabs(quantidade) >= kQuantidadeLimite) {
        throw LinhaRecusada(Recusa::QuantidadeExcessiva);
    }
}

// Empty text gives the default result and "0" an explicit code 0 without a name, both without
// asking the database. Other text must be one to nine digits and then be found among the company's
// warehouses. The two failures carry different reasons, so the user learns whether the format or
// the company is wrong.
AlmoxarifadoDaLinha RegrasLinhaSolicitacao::almoxarifado(double empresa, const QString& texto) {
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty()) {
        return {};
    }
    if (codigo == QStringLiteral("0")) {
        return {0.0, {}};
    }
    // The code reaches the statement only as a bound whole number.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    // Nine digits at most keep the value within a 32-bit integer, so toLongLong() cannot fail
    // after this test.
    if (!numero.match(codigo).hasMatch()) {
        throw LinhaRecusada(Recusa::AlmoxarifadoInvalido);
    }
    db::Query query;
    query.setSql(kAlmoxarifadoSql);
    query.param(QStringLiteral("codigo_empresa")).setFloat(empresa);
    query.param(QStringLiteral("codigo_almoxarifado")).setInteger(codigo.toLongLong());
    query.open();
    if (query.isEmpty()) {
        throw LinhaRecusada(Recusa::AlmoxarifadoDeOutraEmpresa);
    }
    return {query.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat(),
            query.fieldByName(QStringLiteral("NOME")).asString()};
}

bool RegrasLinhaSolicitacao::materialCompativel(int tipo, double aplicacaoDireta) {
    // Only the two contradictions are refused: a stock request for a material flagged 1, and a
    // direct-application request for one flagged 0. A material with another flag value, such as 2,
    // goes with both kinds.
    return !((tipo == kTipoEstoque && aplicacaoDireta == 1.0) ||
             (tipo == kTipoAplicacaoDireta && aplicacaoDireta == 0.0));
}

void RegrasLinhaSolicitacao::verificaLiberacaoDeCompra(const QVariant& material) {
    Q_Pesquisa_Material.close();
    Q_Pesquisa_Material.param(QStringLiteral("material")).setValue(material);
    Q_Pesquisa_Material.open();
    // The statement joins group, family, unit and identification, so a material lacking one of
    // them gives no row, reads as 0 and is refused just like one whose identification forbids
    // buying. The query is left open on the row found.
    if (inteiro(Q_Pesquisa_Material, "EFETUA_COMPRA") == 0) {
        throw LinhaRecusada(Recusa::MaterialNaoLiberado);
    }
}

std::optional<QString> RegrasLinhaSolicitacao::ordemServicoAberta(qint64 sequencial) {
    db::Query ordem;
    ordem.setSql(kOrdemServicoSql);
    ordem.param(QStringLiteral("sequencial_ordem_servico")).setInteger(sequencial);
    ordem.open();
    // An unknown number and a closed order look the same here: both give nothing. An open order
    // without a description still returns a value, an empty text, so callers test the optional and
    // not the string.
    if (ordem.isEmpty()) {
        return std::nullopt;
    }
    return ordem.fieldByName(QStringLiteral("descricao_ordem_servico")).asString();
}

bool RegrasLinhaSolicitacao::empenhoExiste(qint64 empenho) {
    db::Query existe;
    existe.setSql(kEmpenhoExisteSql);
    existe.param(QStringLiteral("empenho")).setInteger(empenho);
    existe.open();
    // Tells only that the commitment is on record; whether it is active is a separate question for
    // verificaEmpenhoAtivo().
    return !existe.isEmpty();
}

void RegrasLinhaSolicitacao::verificaEmpenhoAtivo(qint64 empenho) {
    db::Query ativo;
    ativo.setSql(kEmpenhoAtivoSql);
    ativo.param(QStringLiteral("codigo_empenho")).setInteger(empenho);
    ativo.open();
    // A commitment that does not exist passes this check, unlike a cost object in
    // verificaObjetoAtivo(). A caller that needs it to exist has to ask empenhoExiste() as well.
    if (!ativo.isEmpty() && inteiro(ativo, "ativo") == 0) {
        throw LinhaRecusada(Recusa::EmpenhoDesativado);
    }
}

bool RegrasLinhaSolicitacao::objetoExiste(qint64 objeto) {
    db::Query existe;
    existe.setSql(kObjetoExisteSql);
    existe.param(QStringLiteral("objeto")).setInteger(objeto);
    existe.open();
    return !existe.isEmpty();
}

// A cost object that does not exist reads as inactive.
void RegrasLinhaSolicitacao::verificaObjetoAtivo(qint64 objeto) {
    db::Query ativo;
    ativo.setSql(kObjetoAtivoSql);
    ativo.param(QStringLiteral("codigo_objeto_custo")).setInteger(objeto);
    ativo.open();
    if (inteiro(ativo, "ativo") == 0) {
        throw LinhaRecusada(Recusa::ObjetoInativo);
    }
}

// --- the budget ----------------------------------------------------------------------------------------

void RegrasLinhaSolicitacao::abreCandidatos(bool comFiltro, double empresa, double familia, double grupo,
                                            double empenho) {
    // Closed before its text is replaced, since an earlier call may have left it open. Parameters
    // are bound after setSql() because the set of names depends on the text chosen.
    Q_Verifica_conta_contabil.close();
    Q_Verifica_conta_contabil.setSql(candidatosSql(comFiltro));
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_EMPRESA")).setInteger(db::wholeNumber(empresa));
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_GRUPO")).setInteger(db::wholeNumber(grupo));
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_FAMILIA")).setInteger(db::wholeNumber(familia));
    // Without the filter the statement has no CODIGO_EMPENHO parameter, so it is bound only here;
    // callers then pass 0 for a value that is not used.
    if (comFiltro) {
        Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_EMPENHO"))
            .setInteger(db::wholeNumber(empenho));
    }
    Q_Verifica_conta_contabil.open();
}

// A group linked to commitments leaves a direct-application line's choice to the user; so do several
// candidates.
std::optional<double> RegrasLinhaSolicitacao::empenhoAutomatico(double familia, double grupo, int tipo,
                                                                double empresa) {
    Q_Checagem.close();
    Q_Checagem.param(QStringLiteral("familia")).setFloat(familia);
    Q_Checagem.param(QStringLiteral("grupo")).setFloat(grupo);
    Q_Checagem.open();
    // The count matters only for lines that are not for stock. A stock line goes on to the
    // candidates even when its group has linked commitments.
    if (inteiro(Q_Checagem, "CONTADOR") != 0 && tipo != kTipoEstoque) {
        return std::nullopt;
    }
    abreCandidatos(false, empresa, familia, grupo, 0);
    // With no links and exactly one candidate, say 120, a direct-application line gets 120; with
    // none or two it returns nothing. A stock line skips this test and takes the first row.
    if (Q_Verifica_conta_contabil.recordCount() != 1 && tipo != kTipoEstoque) {
        return std::nullopt;
    }
    // Here 0 means that a stock line found no commitment, which differs from the empty optional
    // above that leaves the choice to the user.
    return primeiroCodigo(Q_Verifica_conta_contabil, QStringLiteral("CÓDIGO")).value_or(0.0);
}

std::optional<double> RegrasLinhaSolicitacao::objetoDoGrupo(double familia, double grupo, qint64 empenho) {
    Q_Checagem3.close();
    Q_Checagem3.param(QStringLiteral("familia")).setFloat(familia);
    Q_Checagem3.param(QStringLiteral("grupo")).setFloat(grupo);
    Q_Checagem3.param(QStringLiteral("empenho")).setInteger(empenho);
    Q_Checagem3.open();
    // Nothing comes back both when the group has no link to this commitment and when the link
    // names no cost object; the caller cannot tell these two apart.
    return primeiroCodigo(Q_Checagem3, QStringLiteral("CODIGO_OBJETO_CUSTO"));
}

void RegrasLinhaSolicitacao::verificaContaDoMaterial(double empresa, double familia, double grupo,
                                                     qint64 conta) {
    // Asks first for this account alone; a row means it is allowed. The account travels as a
    // double and is turned back into a whole number in abreCandidatos(), which is exact up to
    // 2^53.
    abreCandidatos(true, empresa, familia, grupo, static_cast<double>(conta));
    if (!Q_Verifica_conta_contabil.isEmpty()) {
        return;
    }
    // Why not: the candidates without the filter tell whether the group's own accounts rule.
    abreCandidatos(false, empresa, familia, grupo, 0);
    // The reason is read from the unfiltered candidates. No rows at all gives ContaNaoExiste, rows
    // marked '1' mean that the group's own accounts rule and give ContaForaDoGrupo, and rows
    // marked '0' give ContaDeOutraEmpresa. Reading one row is enough because both marks never
    // appear together.
    if (Q_Verifica_conta_contabil.isEmpty()) {
        throw LinhaRecusada(Recusa::ContaNaoExiste);
    }
    const bool doGrupo =
        Q_Verifica_conta_contabil.fieldByName(QStringLiteral("mensagem")).asString() == QStringLiteral("1");
    throw LinhaRecusada(doGrupo ? Recusa::ContaForaDoGrupo : Recusa::ContaDeOutraEmpresa);
}

ObjetoDaConta RegrasLinhaSolicitacao::objetoDaConta(double conta, double empresa) {
    Q_ContaContabil.close();
    Q_ContaContabil.param(QStringLiteral("codigo_empenho")).setFloat(conta);
    Q_ContaContabil.param(QStringLiteral("codigo_empresa")).setFloat(empresa);
    Q_ContaContabil.open();
    // For an account that is not found the counts read 0, and regra() then answers Nenhum. The
    // single object is kept as the raw field value, so that NULL, the case of no object or
    // several, is not turned into a code 0.
    ObjetoDaConta objeto;
    objeto.centroCusto = inteiro(Q_ContaContabil, "possui_centro_custo");
    objeto.objetos = inteiro(Q_ContaContabil, "possui_objeto_custo");
    objeto.objetoUnico = Q_ContaContabil.fieldByName(QStringLiteral("codigo_objeto_custo")).value();
    objeto.descricaoObjeto = Q_ContaContabil.fieldByName(QStringLiteral("descricao")).asString();
    objeto.contaContabil = Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).asFloat();
    return objeto;
}

// Changes the line as well as checking it: the cost object may be cleared, so the caller has to go
// on with the line as it stands after this call.
void RegrasLinhaSolicitacao::verificaOrcamento(LinhaSolicitacao& linha, const ObjetoDaConta& conta) {
    if (conta.objetos >= 1) {
        db::Query permitido;
        permitido.setSql(kObjetoDaContaSql);
        permitido.param(QStringLiteral("codigo_conta_contabil")).setFloat(conta.contaContabil);
        // A line without a cost object is looked up as code 0. Unless the account allows an active
        // object 0, that gives no row, so an account with linked objects in effect demands one.
        permitido.param(QStringLiteral("codigo_objeto_custo")).setFloat(linha.objetoCusto.value_or(0.0));
        permitido.open();
        if (permitido.isEmpty()) {
            throw LinhaRecusada(Recusa::ObjetoNaoPermitido);
        }
    }
    // Clearing comes after the check above, so for an account that has linked objects but no cost
    // centre the object must still be an allowed one before it is dropped. Moving this up would
    // make the check look for code 0 instead.
    if (conta.centroCusto == 0) {
        linha.objetoCusto.reset();
    }
    // A line without a commitment skips the account check altogether.
    if (linha.empenho) {
        db::Query valida;
        valida.setSql(kContaValidaSql);
        valida.param(QStringLiteral("CODIGO_EMPENHO")).setFloat(*linha.empenho);
        valida.param(QStringLiteral("CODIGO_EMPRESA")).setFloat(linha.empresa);
        valida.open();
        if (valida.isEmpty()) {
            throw LinhaRecusada(Recusa::ContaInvalida);
        }
    }
}

VerbaDeEstoque RegrasLinhaSolicitacao::verbaDeEstoque(const LinhaSolicitacao& linha) {
    // Lines that are not for stock get an empty result and run no query.
    if (!linha.deEstoque()) {
        return {};
    }
    db::Query conta;
    conta.setSql(kContaEstoqueSql);
    conta.param(QStringLiteral("codigo_material")).setFloat(linha.material);
    conta.param(QStringLiteral("codigo_empresa")).setFloat(linha.empresa);
    conta.open();
    db::Query objeto;
    objeto.setSql(kObjetoDoAlmoxarifadoSql);
    objeto.param(QStringLiteral("codigo_almoxarifado")).setFloat(linha.almoxarifado);
    objeto.open();
    // The account comes from the material's group and the cost object from the line's warehouse.
    // The two are looked up independently, so either can be missing while the other is present.
    return {primeiroCodigo(conta, QStringLiteral("codigo_conta_contabil")),
            primeiroCodigo(objeto, QStringLiteral("codigo_objeto_custo"))};
}

} // namespace qalta::purchasing

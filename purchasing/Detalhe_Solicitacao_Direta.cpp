#include "purchasing/Detalhe_Solicitacao_Direta.h"

#include "core/Qalta.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/Shared.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/SolicitacoesPendentes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace qalta::purchasing {

namespace {

const QString kFormatoFigura = QStringLiteral("###,##0.00");
constexpr int kLargura = 774;
constexpr int kAlturaComVerba = 660;
constexpr int kAlturaVerba = 94;
constexpr int kEstoque = 1;
constexpr int kAplicacaoDireta = 2;

// --- statements of the editor -------------------------------------------------------------------------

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

const QStringList kLeadTimeSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ COALESCE(LEAD_TIME,0) LEAD_TIME"),
    QStringLiteral("  FROM QALTA_MAT.MATERIAL"),
    QStringLiteral(" WHERE CODIGO_MATERIAL=:material"),
};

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

// The commitments linked to a material group, directly or through the group's own commitment.
QString conjuntoDoGrupo(const QString& grupo, const QString& familia) {
    return QStringLiteral(
               "SELECT G.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, G.CODIGO_GRUPO, G.CODIGO_FAMILIA "
               "FROM QALTA_MAT.GRUPO_OBJETO_EMPENHO G JOIN QALTA_GER.EMPENHO E ON (G.CODIGO_EMPENHO = "
               "E.CODIGO_EMPENHO) LEFT JOIN QALTA_GER.OBJETO_CUSTO O ON (G.CODIGO_OBJETO_CUSTO = "
               "O.CODIGO_OBJETO_CUSTO) WHERE G.CODIGO_GRUPO = %1 AND G.CODIGO_FAMILIA = %2 "
               "UNION ALL "
               "SELECT G.CODIGO_EMPENHO, E.DESCRICAO, G.CODIGO_GRUPO, G.CODIGO_FAMILIA FROM "
               "QALTA_MAT.GRUPO G, QALTA_MAT.FAMILIA F, QALTA_GER.EMPENHO E WHERE G.CODIGO_FAMILIA = "
               "F.CODIGO_FAMILIA AND G.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND G.CODIGO_GRUPO = %1 AND "
               "G.CODIGO_FAMILIA = %2")
        .arg(grupo, familia);
}

QString empresaOuMatriz(const QString& alias, const QString& empresa) {
    return QStringLiteral("((%1.CODIGO_EMPRESA = %2) OR (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
                          "QALTA_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = %2)))")
        .arg(alias, empresa);
}

const QString kContaFolha = QStringLiteral("PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");

// The account check statement: the candidate commitments of a material's group for a company. The
// group-linked branch looks at the accounts of company 1, as the chart of accounts is kept there.
QStringList candidatosSql(bool comFiltro) {
    const QString grupo = conjuntoDoGrupo(QStringLiteral(":CODIGO_GRUPO"), QStringLiteral(":CODIGO_FAMILIA"));
    QStringList sql = {
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT S.*, '0' mensagem"),
        QStringLiteral(
            "  FROM (SELECT DESCRICAO \"DESCRIÇÃO\", CODIGO_EMPENHO \"CÓDIGO\" FROM QALTA_GER.EMPENHO "
            "WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1)S, QALTA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral(" WHERE S.\"CÓDIGO\" = CC.CONTA"),
        QStringLiteral("   AND ") + empresaOuMatriz(QStringLiteral("CC"), QStringLiteral(":CODIGO_EMPRESA")),
        QStringLiteral("   AND ") + kContaFolha,
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM (") + grupo +
            QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("                    WHERE X2.CODIGO_EMPENHO = CC.CONTA AND ") +
            empresaOuMatriz(QStringLiteral("CC"), QStringLiteral("1")) + QStringLiteral(" AND ") +
            kContaFolha + QStringLiteral(")"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT X2.DESCRICAO_EMPENHO, X2.CODIGO_EMPENHO, '1' mensagem"),
        QStringLiteral("  FROM (") + grupo + QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral(" WHERE X2.CODIGO_EMPENHO = CC.CONTA"),
        QStringLiteral("   AND ") + empresaOuMatriz(QStringLiteral("CC"), QStringLiteral("1")),
        QStringLiteral("   AND ") + kContaFolha,
        QStringLiteral(") candidatos"),
    };
    if (comFiltro) {
        sql << QStringLiteral("WHERE \"CÓDIGO\" = :CODIGO_EMPENHO");
    }
    return sql;
}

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

const QStringList kOrdemServicoSql = {
    QStringLiteral(
        "SELECT os.descricao_ordem_servico, os.sequencial_ordem_servico FROM qalta_man.ordem_servico os "
        "WHERE os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL AND "
        "os.sequencial_ordem_servico = :sequencial_ordem_servico"),
};

const QStringList kAlmoxarifadoSql = {
    QStringLiteral("SELECT /*PRG# 1599*/ CODIGO_ALMOXARIFADO , NOME FROM QALTA_MAT.V_ALMOXARIFADO WHERE "
                   "CODIGO_EMPRESA = :codigo_empresa"),
    QStringLiteral(" AND CODIGO_ALMOXARIFADO = :codigo_almoxarifado"),
};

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

// --- statements of the save

const QStringList kObjetoDaContaSql = {
    QStringLiteral(
        "SELECT /*PRG# 1599*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
        "QALTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
    QStringLiteral("   AND EXISTS (SELECT 1 FROM qalta_fis.conta_contabil_objeto_custo co WHERE "
                   "co.codigo_objeto_custo = o.codigo_objeto_custo "),
    QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"),
    QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo"),
};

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

QStringList insercaoSql(bool comOrdemServico) {
    const QString coluna =
        IIF(comOrdemServico, QStringLiteral(", SEQUENCIAL_ORDEM_SERVICO"), QString()).toString();
    const QString parametro =
        IIF(comOrdemServico, QStringLiteral(", :SEQUENCIAL_ORDEM_SERVICO"), QString()).toString();
    return {
        QStringLiteral(" insert into /*PRG# 1599*/ QALTA_MAT.SOLICITACAO_COMPRA "),
        QStringLiteral(
            " (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_MATERIAL, "
            "CODIGO_OBJETO_CUSTO_ORCAMENTO, APROVADO, "),
        QStringLiteral(
            " DATA, QUANTIDADE, PREVISAO_ENTREGA, OBSERVACAO, CODIGO_FUNCIONARIO, CODIGO_UNIDADE_MEDIDA, "
            "CODIGO_EMPRESA, USO_INTERNO, MARCA, TIPO, FORMA, PRIORIDADE, CODIGO_ALMOXARIFADO") +
            coluna,
        QStringLiteral(") "),
        QStringLiteral(" Values "),
        QStringLiteral(" (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, "
                       ":CODIGO_MATERIAL, "
                       ":CODIGO_OBJETO_CUSTO_ORCAMENTO, :APROVADO, "),
        QStringLiteral(
            " :DATA, :QUANTIDADE, :PREVISAO_ENTREGA, :OBSERVACAO, :CODIGO_FUNCIONARIO, "
            ":CODIGO_UNIDADE_MEDIDA, "
            ":CODIGO_EMPRESA, :USO_INTERNO, :MARCA, :TIPO, :FORMA, :PRIORIDADE, :CODIGO_ALMOXARIFADO") +
            parametro,
        QStringLiteral(") "),
    };
}

// --- lookups

const QString kPesquisaEmpresaSql = QStringLiteral(
    "select /*PRG# 1599*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
    "qalta_fis.empresa  where qalta.permissao_empresa(empresa.codigo_empresa) = 1");
const QString kPesquisaAlmoxarifadoSql =
    QStringLiteral("SELECT /*PRG# 1599*/ CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\" FROM "
                   "QALTA_MAT.V_ALMOXARIFADO WHERE "
                   "CODIGO_EMPRESA = ");
const QString kPesquisaOrdemServicoSql = QStringLiteral(
    "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data Abertura\",  "
    "os.descricao_ordem_servico \"Descrição\" from qalta_man.ordem_servico os WHERE os.data_pre_encerramento "
    "IS NULL "
    "AND os.data_encerramento IS NULL order by os.data_abertura desc");

QStringList pesquisaObjetoCustoSql() {
    const QString colunas =
        QStringLiteral("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Objeto de Custo\"");
    const QString usuario = QStringLiteral("   AND F.UserName = :username ");
    const QString palavra = QStringLiteral("   AND O.Descricao like :wordsearch ");
    const QString ativo = QStringLiteral("   and O.Ativo = 1 ");
    return {
        QStringLiteral("SELECT /*PRG# 1599*/ DISTINCT \"Descrição\", \"Objeto de Custo\" FROM ( "),
        colunas,
        QStringLiteral(
            "  FROM QALTA_GER.Objeto_Custo O, QALTA_GER.Objeto_Custo_Funcionario C, QALTA_RH.Funcionario F"),
        QStringLiteral(" WHERE C.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo "),
        QStringLiteral("   AND F.Codigo_Funcionario = C.Codigo_Funcionario "),
        usuario,
        palavra,
        ativo,
        QStringLiteral("UNION ALL"),
        colunas,
        QStringLiteral("  FROM QALTA_GER.Objeto_Custo O, QALTA_RH.Funcionario F"),
        QStringLiteral(" WHERE F.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo "),
        usuario,
        palavra,
        ativo,
        QStringLiteral(" ) T"),
    };
}

const QStringList kObjetosDaConta = {
    QStringLiteral("   where exists (select 1 from qalta_fis.conta_contabil_objeto_custo co "),
    QStringLiteral("                where co.codigo_objeto_custo = T.\"Objeto de Custo\" "),
    QStringLiteral("                  and co.codigo_conta_contabil = :codigo_conta_contabil) "),
};

// The commitment lookup. Under the unified chart the company, family and group are numbers that this
// routine formats itself, never typed text.
QStringList pesquisaEmpenhoSql(bool unificado, qint64 empresa, qint64 familia, qint64 grupo) {
    QStringList sql = {
        QStringLiteral("SELECT X.* "),
        QStringLiteral("  FROM ( "),
        QStringLiteral("        SELECT S.* "),
        QStringLiteral("          FROM ( "),
        QStringLiteral("                SELECT DESCRICAO \"DESCRIÇÃO\", CODIGO_EMPENHO \"CÓDIGO\" FROM "
                       "QALTA_GER.EMPENHO "),
        QStringLiteral("                 WHERE DESCRICAO LIKE :WORDSEARCH AND ATIVO = 1 AND "
                       "TIPO_EMPENHO_FINANCEIRO = 1 "),
        QStringLiteral("               )S "),
    };
    if (!unificado) {
        sql << QStringLiteral(" )x ");
        return sql;
    }
    const QString e = QString::number(empresa);
    const QString conjunto = conjuntoDoGrupo(QString::number(grupo), QString::number(familia));
    sql << QStringLiteral("             , QALTA_FIS.CONTA_CONTABIL CC")
        << QStringLiteral("         WHERE S.\"CÓDIGO\" = CC.CONTA")
        << QStringLiteral("           AND ") + empresaOuMatriz(QStringLiteral("CC"), e)
        << QStringLiteral("           AND ") + kContaFolha
        << QStringLiteral("       )X WHERE NOT EXISTS (SELECT 1 FROM (") + conjunto +
               QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC WHERE X2.CODIGO_EMPENHO = CC.CONTA AND ") +
               empresaOuMatriz(QStringLiteral("CC"), e) + QStringLiteral(" AND ") + kContaFolha +
               QStringLiteral(")")
        << QStringLiteral(
               " UNION ALL SELECT X2.* FROM (SELECT X2.DESCRICAO_EMPENHO, X2.CODIGO_EMPENHO FROM (") +
               conjunto +
               QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC WHERE X2.CODIGO_EMPENHO = CC.CONTA AND ") +
               empresaOuMatriz(QStringLiteral("CC"), e) + QStringLiteral(" AND ") + kContaFolha +
               QStringLiteral(") X2");
    return sql;
}

// --- messages

const char* const kMsgIncompativel = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "Material imcompatível com o tipo de solicitação\r"
    "Para o tipo de soliticação:\r"
    "1) ESTOQUE: somente serão aceitos materiais de estoque\r"
    "2) APLICAÇÃO DIRETA: somente materiais \"marcados\" no cadastro como aplicação direta");
const char* const kMsgNaoLiberado = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ");
const char* const kMsgQuantidade =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "É necessario digitar a quantidade !");
constexpr double kQuantidadeLimite = 1e11;
const char* const kMsgQuantidadeLimite = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta", "Quantidade inválida: o máximo é 99.999.999.999,9999 !");
const char* const kMsgAlmoxarifadoEmpresa =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Almoxarifado não pertence a empresa selecionada!");
const char* const kMsgAlmoxarifadoInvalido = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "Código de almoxarifado inválido! Informe o número do almoxarifado, sem letras nem sinais.");
const char* const kMsgOrdemServico =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Ordem de Serviço Inexistente ou Encerrada!");
const char* const kMsgContaInexistente =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Conta contábil inexistente !");
const char* const kMsgEmpenhoInexistente =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Empenho Inexistente !");
const char* const kMsgEmpenhoDesativado =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Empenho Desativado!!");
const QString kChaveDuplicada = QStringLiteral("23505");
const char* const kMsgNumeroEmUso = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "O número de solicitação %1/%2 já pertence a outra solicitação de compra. Nada foi gravado nem "
    "alterado. Remova esta linha e adicione o material novamente para obter um novo número.");
const char* const kMsgGravadaAposQueda = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta", "A solicitação %1/%2 foi gravada; a conexão caiu depois da gravação.");
const char* const kMsgNaoGravada = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "A solicitação %1/%2 não foi gravada: a conexão com o banco de dados caiu antes de a gravação terminar. "
    "Nada foi alterado; grave novamente.");
const char* const kMsgDesfechoDesconhecido = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "A conexão com o banco de dados caiu durante a gravação da solicitação %1/%2 e ainda não se sabe se ela "
    "foi gravada. Isso será verificado quando a conexão voltar, antes de gravar de novo.");
const char* const kMsgContaEmpresa =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Conta contábil inválida para esta empresa");
const char* const kMsgContaNaoExiste =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Código conta contábil informado não existe");
const char* const kMsgObjetoInexistente =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Objeto de Custo Inexistente !");
const char* const kMsgObjetoInativo =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Objeto de Custo não esta Ativo!!");
const char* const kMsgObjetoDaConta =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta",
                      "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
const char* const kMsgContaInvalida = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
    "necessário configurá-la no cadastro de Plano de Contas! ");
const char* const kMsgPendencias = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta", "Já existem Solicitações de Compra/Ordens de Compra pendentes "
                                     "deste material. Realmente deseja continuar? ");
const char* const kMsgEmpenhoDerivado =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta",
                      "Linha de estoque: a conta de estoque do grupo do material, gravada com a linha");
const char* const kMsgObjetoDerivado =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta",
                      "Linha de estoque: o objeto de custo do almoxarifado, gravado com a linha");
const char* const kMsgDadosAlterados =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Dados alterados. Deseja gravar o registro?");

void pintaFundo(QLineEdit* edit, QPalette::ColorRole role) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, edit->window()->palette().color(role));
    edit->setPalette(palette);
}

bool podeReceberFoco(const QWidget* widget) {
    return widget->isEnabled() && !widget->isHidden() && widget->focusPolicy() != Qt::NoFocus;
}

// The description of a line's code; an empty code (0) names nothing.
QVariant descricao(const char* table, const char* field, const char* key, double value) {
    if (value == 0.0) {
        return {};
    }
    return LookupByCode(QString::fromLatin1(table), QString::fromLatin1(field), QString::fromLatin1(key),
                        value);
}

QVariant abrePesquisaGlobal2(const QString& sql, int resultField, int defaultField, int defaultOperator) {
    framework::TF_PesquisaGlobal2* dialog = framework::sharedDialogs().F_PesquisaGlobal2;
    if (dialog == nullptr) {
        throw std::runtime_error("A janela de pesquisa não está disponível");
    }
    return dialog->Open(sql, resultField, defaultField, defaultOperator, framework::pgStyle::pgWordSearch);
}

QVariant abrePesquisaGlobal(const QStringList& sql, const QVariantMap& params, int resultField) {
    framework::TF_PesquisaGlobal* dialog = framework::sharedDialogs().F_PesquisaGlobal;
    if (dialog == nullptr) {
        throw std::runtime_error("A janela de pesquisa não está disponível");
    }
    dialog->Query.close();
    dialog->Query.sql().clear();
    dialog->Query.sql() << sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        dialog->Query.param(it.key()).setValue(it.value());
    }
    dialog->ResultField = resultField;
    dialog->WordSearch = true;
    return dialog->Open();
}

} // namespace

// --- creation ----------------------------------------------------------------------------------------

TF_Detalhe_Solicitacao_Direta::TF_Detalhe_Solicitacao_Direta(TF_Solicitacao_Compra_Direta& console,
                                                             QWidget* parent)
    : QDialog(parent), console_(console) {
    ui.setupUi(this);
    setModal(true);
    setFixedSize(kLargura, 621);
    montaComponentes();
    ligaEventos();
    pesquisaGlobal2 = abrePesquisaGlobal2;
    pesquisaGlobal = abrePesquisaGlobal;
    mostraPendentes = [](TF_SolicitacoesPendentes& lista) { lista.exec(); };
}

TF_Detalhe_Solicitacao_Direta::~TF_Detalhe_Solicitacao_Direta() = default;

void TF_Detalhe_Solicitacao_Direta::montaComponentes() {
    empenhoDerivado_ = {ui.DBEdit14, ui.SpeedButton5, kMsgEmpenhoDerivado};
    objetoDerivado_ = {ui.DBEdit12, ui.SpeedButton4, kMsgObjetoDerivado};
    KestroDBRadioGroup1 = new QButtonGroup(this);
    KestroDBRadioGroup1->setObjectName(QStringLiteral("KestroDBRadioGroup1_Botoes"));
    KestroDBRadioGroup1->addButton(ui.RadioEstoque, kEstoque);
    KestroDBRadioGroup1->addButton(ui.RadioAplicacaoDireta, kAplicacaoDireta);
    ui.DBMemo1->setTabChangesFocus(true);
    ui.DBMemo2->setTabChangesFocus(true);

    const std::pair<QObject*, const char*> nomes[] = {
        {&Q_Pesquisa_Material, "Q_Pesquisa_Material"},
        {&Q_Lead_Time, "Q_Lead_Time"},
        {&Q_Checagem, "Q_Checagem"},
        {&Q_Checagem3, "Q_Checagem3"},
        {&Q_ContaContabil, "Q_ContaContabil"},
        {&Q_Verifica_conta_contabil, "Q_Verifica_conta_contabil"},
    };
    for (const auto& [object, name] : nomes) {
        object->setObjectName(QString::fromLatin1(name));
    }
    Q_Pesquisa_Material.setSql(kPesquisaMaterialSql);
    Q_Lead_Time.setSql(kLeadTimeSql);
    Q_Checagem.setSql(kChecagemSql);
    Q_Checagem3.setSql(kChecagem3Sql);
    Q_ContaContabil.setSql(kContaContabilSql);
    Q_Verifica_conta_contabil.setSql(candidatosSql(true));

    vinculo_.setDataSet(&console_.Q_Solicitacao_Compra);
    vinculo_.liga(KestroDBRadioGroup1, QStringLiteral("TIPO"));
    const std::pair<QLineEdit*, const char*> edits[] = {
        {ui.DBEdit1, "CODIGO_EMPRESA"},
        {ui.DBEdit8, "ANO_SOLICITACAO"},
        {ui.DBEdit7, "NUMERO_SOLICITACAO"},
        {ui.DBEdit13, "CODIGO_ALMOXARIFADO"},
        {ui.DBEdit2, "CODIGO_MATERIAL"},
        {ui.DBEdit4, "NOME"},
        {ui.DBEdit5, "MARCA"},
        {ui.DBEdit3, "QUANTIDADE"},
        {ui.DBEdit10, "CODIGO_UNIDADE_MEDIDA"},
        {ui.DBEdit11, "CODIGO_FUNCIONARIO"},
        {ui.edtOrdemServico, "SEQUENCIAL_ORDEM_SERVICO"},
        {ui.DBEdit14, "CODIGO_EMPENHO"},
        {ui.DBEdit12, "CODIGO_OBJETO_CUSTO_ORCAMENTO"},
    };
    for (const auto& [edit, field] : edits) {
        vinculo_.liga(edit, QString::fromLatin1(field));
    }
    vinculo_.liga(ui.KestroDBDateTimeEdit1, QStringLiteral("DATA"));
    vinculo_.liga(ui.KestroDBDateTimeEdit2, QStringLiteral("PREVISAO_ENTREGA"));
    vinculo_.liga(ui.DBMemo1, QStringLiteral("OBSERVACAO"), 1024);
    vinculo_.liga(ui.DBMemo2, QStringLiteral("USO_INTERNO"), 200);
    vinculo_.liga(ui.cb_Prioridade, QStringLiteral("PRIORIDADE"));
}

void TF_Detalhe_Solicitacao_Direta::ligaSaida(QWidget* control,
                                              void (TF_Detalhe_Solicitacao_Direta::*handler)()) {
    saidas_.insert(control, handler);
}

void TF_Detalhe_Solicitacao_Direta::ligaEventos() {
    ligaSaida(ui.DBEdit1, &TF_Detalhe_Solicitacao_Direta::DBEdit1Exit);
    ligaSaida(ui.KestroDBDateTimeEdit1, &TF_Detalhe_Solicitacao_Direta::KestroDBDateTimeEdit1Exit);
    ligaSaida(ui.DBEdit3, &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit);
    ligaSaida(ui.DBEdit13, &TF_Detalhe_Solicitacao_Direta::DBEdit13Exit);
    ligaSaida(ui.DBEdit14, &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
    ligaSaida(ui.DBEdit12, &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit);
    ligaSaida(ui.edtOrdemServico, &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit);

    // Key preview and the field exits: every control of the window reports to the form first.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }

    connectGuarded(KestroDBRadioGroup1, &QButtonGroup::idClicked, this, [this] {
        try {
            tomaCampoEmEdicao();
        } catch (...) {
            vinculo_.mostraCampo(QStringLiteral("TIPO")); // the type stays as the line has it
            throw;
        }
        vinculo_.grava(KestroDBRadioGroup1);
        KestroDBRadioGroup1Click();
    });
    connectGuarded(ui.cb_Prioridade, &QCheckBox::clicked, this, [this] { vinculo_.grava(ui.cb_Prioridade); });
    for (QPlainTextEdit* memo : {ui.DBMemo1, ui.DBMemo2}) {
        connectGuarded(memo, &QPlainTextEdit::textChanged, this,
                       &TF_Detalhe_Solicitacao_Direta::mostraEspacoRestante);
    }
    const std::pair<QToolButton*, void (TF_Detalhe_Solicitacao_Direta::*)()> botoes[] = {
        {ui.b_Empresa, &TF_Detalhe_Solicitacao_Direta::b_EmpresaClick},
        {ui.B_Almoxarifado, &TF_Detalhe_Solicitacao_Direta::B_AlmoxarifadoClick},
        {ui.SpeedButton5, &TF_Detalhe_Solicitacao_Direta::SpeedButton5Click},
        {ui.SpeedButton4, &TF_Detalhe_Solicitacao_Direta::SpeedButton4Click},
        {ui.btnOrdemServico, &TF_Detalhe_Solicitacao_Direta::btnOrdemServicoClick},
        {ui.B_SolicitacoesPendentes, &TF_Detalhe_Solicitacao_Direta::B_SolicitacoesPendentesClick},
        {ui.B_Sair, &TF_Detalhe_Solicitacao_Direta::B_SairClick},
        {ui.b_grava, &TF_Detalhe_Solicitacao_Direta::b_gravaClick},
    };
    for (const auto& [button, handler] : botoes) {
        connectGuarded(button, &QToolButton::clicked, this, handler);
    }
}

QDate TF_Detalhe_Solicitacao_Direta::previsaoEntregaMostrada() const {
    return ui.KestroDBDateTimeEdit2->isEmpty() ? QDate() : ui.KestroDBDateTimeEdit2->date();
}

// --- events ------------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        guarded([this] { FormShow(); });
    }
}

bool TF_Detalhe_Solicitacao_Direta::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        bool taken = false;
        guarded([&] { taken = FormKeyPress(static_cast<QKeyEvent*>(event)); });
        if (taken) {
            return true;
        }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The window losing or regaining the activation is not the user entering or leaving a field.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* control = qobject_cast<QWidget*>(watched);
        const bool peloUsuario =
            control != nullptr && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (peloUsuario && event->type() == QEvent::FocusIn) {
            campoTomado_ = nullptr; // a field entered anew runs its exit when it is left
        } else if (peloUsuario && !semSaida_ && ehCampo(control) && !jaTomado(control)) {
            guarded([&] { saiDoCampo(control); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Detalhe_Solicitacao_Direta::keyPressEvent(QKeyEvent* event) {
    // Enter never presses a default button here; Esc leaves like "&Sair" (through reject).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Detalhe_Solicitacao_Direta::reject() {
    // Closing the window asks about the altered line as "&Sair" does.
    guarded([this] { B_SairClick(); });
}

bool TF_Detalhe_Solicitacao_Direta::ehCampo(QWidget* control) const {
    return vinculo_.isLigado(control) || saidas_.contains(control);
}

QString TF_Detalhe_Solicitacao_Direta::conteudo(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
        return memo->toPlainText();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

bool TF_Detalhe_Solicitacao_Direta::jaTomado(const QWidget* control) const {
    return control != nullptr && campoTomado_ == control && conteudo(control) == conteudoTomado_;
}

QWidget* TF_Detalhe_Solicitacao_Direta::tomaCampoEmEdicao(const QWidget* exceto) {
    QWidget* atual = focusWidget();
    if (atual == nullptr || atual == exceto || !ehCampo(atual) || jaTomado(atual)) {
        return nullptr;
    }
    saiDoCampo(atual);
    return atual;
}

void TF_Detalhe_Solicitacao_Direta::saiDoCampo(QWidget* control) {
    QScopedValueRollback<bool> emSaida(semSaida_, true);
    campoTomado_ = nullptr;
    try {
        if (control != ui.DBEdit13) {
            vinculo_.grava(control);
        }
        if (auto handler = saidas_.value(control)) {
            (this->*handler)();
        }
    } catch (const Abort&) {
        throw;
    } catch (...) {
        // A failure refuses the exit like a check: the user stays in the field.
        control->setFocus();
        throw;
    }
    campoTomado_ = control;
    conteudoTomado_ = conteudo(control);
}

void TF_Detalhe_Solicitacao_Direta::executaSemSaida(const std::function<void()>& action) {
    QScopedValueRollback<bool> emSaida(semSaida_, true);
    action();
}

bool TF_Detalhe_Solicitacao_Direta::FormKeyPress(QKeyEvent* event) {
    QWidget* atual = focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        if (qobject_cast<QPlainTextEdit*>(atual) != nullptr) {
            return false; // a memo keeps Enter as a line break
        }
        focusNextChild();
        return true;
    }
    if (event->key() != Qt::Key_F3) {
        return false;
    }
    if (atual == ui.DBEdit13) {
        B_AlmoxarifadoClick();
    } else if (atual == ui.DBEdit14) {
        SpeedButton5Click();
    } else if (atual == ui.DBEdit12 && ui.SpeedButton4->isEnabled()) {
        SpeedButton4Click();
    } else if (atual == ui.edtOrdemServico && ui.btnOrdemServico->isEnabled()) {
        btnOrdemServicoClick();
    } else {
        return false;
    }
    return true;
}

// --- line access -------------------------------------------------------------------------------------

db::DataSet& TF_Detalhe_Solicitacao_Direta::linha() const {
    return console_.Q_Solicitacao_Compra;
}

db::Field& TF_Detalhe_Solicitacao_Direta::campo(const char* name) const {
    return linha().fieldByName(QString::fromLatin1(name));
}

double TF_Detalhe_Solicitacao_Direta::valor(const char* name) const {
    return campo(name).asFloat();
}

bool TF_Detalhe_Solicitacao_Direta::emEdicao() const {
    return linha().state() == db::DataSet::State::Edit || linha().state() == db::DataSet::State::Insert;
}

int TF_Detalhe_Solicitacao_Direta::tipo() const {
    return static_cast<int>(campo("TIPO").asInteger());
}

void TF_Detalhe_Solicitacao_Direta::setCampo(const char* name, const QVariant& value) {
    db::Field& field = campo(name);
    if (value.isNull() && field.isNull()) {
        return;
    }
    if (!emEdicao()) {
        linha().edit();
    }
    if (value.isNull()) {
        field.clear();
    } else {
        field.setValue(value);
    }
    vinculo_.mostraCampo(QString::fromLatin1(name));
}

void TF_Detalhe_Solicitacao_Direta::leMaterialDaLinha() {
    db::Query material;
    material.setSql(kMaterialDaLinhaSql);
    material.param(QStringLiteral("material")).setFloat(valor("CODIGO_MATERIAL"));
    material.open();
    const auto numero = [&material](const char* name) {
        return material.fieldByName(QString::fromLatin1(name)).asFloat();
    };
    const auto texto = [&material](const char* name) {
        return material.fieldByName(QString::fromLatin1(name)).asString();
    };
    materialDaLinha_ = {numero("CODIGO_FAMILIA"), numero("CODIGO_GRUPO"), numero("APLICACAO_DIRETA"),
                        texto("FAMILIA"), texto("GRUPO")};
}

// --- showing -----------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::FormShow() {
    // The focus moves of the show sequence are not the user leaving a field.
    QScopedValueRollback<bool> semSaida(semSaida_, true);
    campoTomado_ = nullptr;
    // An unsettled save belongs to its own line only.
    if (gravacaoIncerta_ && (gravacaoIncerta_->ano != valor("ANO_SOLICITACAO") ||
                             gravacaoIncerta_->numero != valor("NUMERO_SOLICITACAO"))) {
        gravacaoIncerta_.reset();
    }
    marcaDerivado(empenhoDerivado_, false);
    marcaDerivado(objetoDerivado_, false);
    vinculo_.mostra();
    leMaterialDaLinha();
    ui.DBEdit6->setText(materialDaLinha_.familia);
    ui.DBEdit9->setText(materialDaLinha_.grupo);

    if (!emEdicao()) {
        linha().edit();
    }
    verifica_empenho = false;
    plano_contas_unificado = console_.configuracao().planoContasUnificado ? 1 : 0;
    // A check that refuses here has told the user why; the rest of the window is still set up.
    try {
        escolheEmpenho();
    } catch (const Abort&) {
    }
    mostraDescricoes();
    ui.KestroDBRadioGroup1->setEnabled(true);
    ui.SpeedButton2->setEnabled(false);
    carrega_indicadores(valor("CODIGO_MATERIAL"), valor("CODIGO_EMPRESA"), campo("DATA").asDateTime(),
                        valor("CODIGO_ALMOXARIFADO"), valor("ANO_SOLICITACAO"), valor("NUMERO_SOLICITACAO"));
    if (QAbstractButton* marcado = KestroDBRadioGroup1->checkedButton()) {
        marcado->setFocus();
    } else {
        ui.RadioEstoque->setFocus();
    }
    ui.cb_Prioridade->setChecked(valor("PRIORIDADE") == 1.0);
    aplicaAlmoxarifadoDoConsole();
    aplicaLeadTime();
    verifica_permissao_empenho();
    aplicaReplicacao();
    if (plano_contas_unificado == 1 && emEdicao()) {
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    }
    aplicaGrupoVerba();
    aplicaOrdemServicoPorTipo();
    derivaVerbaDeEstoque();
}

void TF_Detalhe_Solicitacao_Direta::mostraDescricoes() {
    ui.Label8->setText(
        descricao("QALTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", valor("CODIGO_EMPRESA")).toString());
    ui.Label17->setText(descricao("QALTA_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo",
                                  valor("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
                            .toString());
    ui.Label18->setText(
        descricao("QALTA_GER.EMPENHO", "descricao", "codigo_empenho", valor("CODIGO_EMPENHO")).toString());
    ui.Label21->setText(
        descricao("QALTA_RH.FUNCIONARIO", "nome", "codigo_funcionario", valor("CODIGO_FUNCIONARIO"))
            .toString());
    if (valor("SEQUENCIAL_ORDEM_SERVICO") != 0.0) {
        edtOrdemServicoExit();
    } else {
        ui.txtOrdemServico->clear();
    }
}

void TF_Detalhe_Solicitacao_Direta::aplicaAlmoxarifadoDoConsole() {
    const bool usaBaixa = console_.configuracao().utilizaBaixaSolicitCompra;
    ui.Panel_Almoxarifado->setVisible(usaBaixa);
    ui.DBEdit13->setEnabled(usaBaixa);
    ui.B_Almoxarifado->setEnabled(usaBaixa);
    if (!usaBaixa) {
        return;
    }
    const QString filtro = console_.ui.Edit4->text().trimmed();
    if (filtro != QStringLiteral("0")) {
        ui.DBEdit13->setText(filtro);
        try {
            DBEdit13Exit();
        } catch (const Abort&) {
        }
    } else {
        ui.Label29->clear();
    }
    ui.DBEdit13->setFocus();
}

void TF_Detalhe_Solicitacao_Direta::aplicaLeadTime() {
    if (!console_.configuracao().utilizaLeadTime) {
        ui.KestroDBDateTimeEdit2->setEnabled(true);
        return;
    }
    Q_Lead_Time.close();
    Q_Lead_Time.param(QStringLiteral("material")).setFloat(valor("CODIGO_MATERIAL"));
    Q_Lead_Time.open();
    const qint64 dias = Q_Lead_Time.fieldByName(QStringLiteral("LEAD_TIME")).asInteger();
    if (!campo("DATA").isNull()) {
        setCampo("PREVISAO_ENTREGA", campo("DATA").asDateTime().addDays(dias));
    }
    ui.KestroDBDateTimeEdit2->setEnabled(false);
}

void TF_Detalhe_Solicitacao_Direta::aplicaReplicacao() {
    const bool replica = console_.configuracao().utilizaReplicacaoDados;
    const bool bloqueia = replica && console_.situacao == QStringLiteral("A");
    ui.DBEdit1->setEnabled(!bloqueia);
    ui.b_Empresa->setEnabled(!bloqueia);
    pintaFundo(ui.DBEdit1, bloqueia ? QPalette::Window : QPalette::Base);
    if (replica && !bloqueia) {
        ui.DBEdit1->setFocus();
    }
}

// The budget line is an account where the chart of accounts is unified, a commitment elsewhere.
void TF_Detalhe_Solicitacao_Direta::mostraRotuloVerba() {
    ui.Label15->setText(plano_contas_unificado == 1
                            ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Conta Contábil")
                            : QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Empenho"));
}

void TF_Detalhe_Solicitacao_Direta::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        mostraRotuloVerba();
        mostraEspacoRestante();
    }
}

// Beside each memo, how many more characters its field takes.
void TF_Detalhe_Solicitacao_Direta::mostraEspacoRestante() {
    const std::pair<QPlainTextEdit*, QLabel*> memos[] = {{ui.DBMemo1, ui.DBMemo1_Restante},
                                                         {ui.DBMemo2, ui.DBMemo2_Restante}};
    for (const auto& [memo, restante] : memos) {
        const int limite = vinculo_.limiteDe(memo);
        restante->setText(limite > 0
                              ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Restam %1")
                                    .arg(limite - memo->toPlainText().size())
                              : QString());
    }
}

void TF_Detalhe_Solicitacao_Direta::aplicaGrupoVerba() {
    const bool unificado = plano_contas_unificado == 1;
    mostraRotuloVerba();
    const bool visivel = !unificado || tipo() == kAplicacaoDireta;
    ui.GroupBox1->setVisible(visivel);
    setFixedSize(kLargura, visivel ? kAlturaComVerba : kAlturaComVerba - kAlturaVerba);
}

void TF_Detalhe_Solicitacao_Direta::aplicaOrdemServicoPorTipo() {
    if (tipo() == kEstoque) {
        ui.edtOrdemServico->setEnabled(false);
        ui.btnOrdemServico->setEnabled(false);
        pintaFundo(ui.edtOrdemServico, QPalette::Button);
        if (emEdicao()) {
            setCampo("SEQUENCIAL_ORDEM_SERVICO", QVariant());
            ui.txtOrdemServico->clear();
        }
    } else if (tipo() == kAplicacaoDireta) {
        ui.edtOrdemServico->setEnabled(true);
        ui.btnOrdemServico->setEnabled(true);
        pintaFundo(ui.edtOrdemServico, QPalette::Base);
    }
}

void TF_Detalhe_Solicitacao_Direta::KestroDBRadioGroup1Click() {
    aplicaGrupoVerba();
    aplicaOrdemServicoPorTipo();
    derivaVerbaDeEstoque();
}

// --- figures panel -----------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::carrega_indicadores(double material, double empresa,
                                                        const QDateTime& data, double almoxarifado,
                                                        double ano, double numero) {
    if (material <= 0) {
        mostraIndicadores(nullptr);
        return;
    }
    db::Query figuras;
    figuras.setSql(kIndicadoresSql);
    figuras.param(QStringLiteral("codigo_almoxarifado")).setFloat(almoxarifado);
    figuras.param(QStringLiteral("codigo_material")).setFloat(material);
    figuras.param(QStringLiteral("data_solicitacao")).setDate(data.date());
    figuras.param(QStringLiteral("codigo_empresa")).setFloat(empresa);
    figuras.param(QStringLiteral("ano_solicitacao")).setFloat(ano);
    figuras.param(QStringLiteral("numero_solicitacao")).setFloat(numero);
    figuras.open();
    mostraIndicadores(&figuras);
}

void TF_Detalhe_Solicitacao_Direta::mostraIndicadores(const db::Query* figuras) {
    const std::pair<QLabel*, const char*> caixas[] = {
        {ui.stEstoqueInicial, "estoque_atual"},
        {ui.stEstoqueMinimo, "estoque_minimo"},
        {ui.stEstoqueMaximo, "estoque_maximo"},
        {ui.stConsumoAtual, "consumo_mes_atual"},
        {ui.stConsumoAnterior, "consumo_mes_anterior"},
        {ui.stConsumoTrimestral, "consumo_medio_trimestral"},
        {ui.stSolicitacoesPendentes, "qtde_solicitacao_pendente"},
        {ui.stOrdensPendentes, "oc_pendente"},
        {ui.stPrecoUltimaCompra, "preco_ultima_compra"},
    };
    for (const auto& [caixa, coluna] : caixas) {
        if (figuras == nullptr) {
            caixa->setText(QStringLiteral("0.00"));
            continue;
        }
        const double numero = figuras->fieldByName(QString::fromLatin1(coluna)).asFloat(); // no row reads 0
        caixa->setText(db::DisplayFormat::formatFloat(numero, kFormatoFigura));
    }
    ui.B_SolicitacoesPendentes->setVisible(!zeroMostrado(ui.stSolicitacoesPendentes->text()));
}

bool TF_Detalhe_Solicitacao_Direta::zeroMostrado(const QString& text) {
    return text == QStringLiteral("0,00") || text == QStringLiteral("0.00");
}

// --- field exits -------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::DBEdit1Exit() {
    vinculo_.grava(ui.DBEdit1);
    ui.Label8->setText(
        descricao("QALTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", valor("CODIGO_EMPRESA")).toString());
    derivaVerbaDeEstoque(); // the stock account is the company's
}

void TF_Detalhe_Solicitacao_Direta::KestroDBDateTimeEdit1Exit() {
    vinculo_.grava(ui.KestroDBDateTimeEdit1);
    verifica_empenho = false;
    DBEdit2Exit();
}

void TF_Detalhe_Solicitacao_Direta::DBEdit2Exit() {
    const double aplicacaoDireta = materialDaLinha_.aplicacaoDireta;
    if ((tipo() == kEstoque && aplicacaoDireta == 1.0) ||
        (tipo() == kAplicacaoDireta && aplicacaoDireta == 0.0)) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgIncompativel),
                    MessageButtons::Ok, {}, this);
    }
    Q_Pesquisa_Material.close();
    Q_Pesquisa_Material.param(QStringLiteral("material")).setValue(inteiroDigitado(ui.DBEdit2->text()));
    Q_Pesquisa_Material.open();
    if (Q_Pesquisa_Material.fieldByName(QStringLiteral("EFETUA_COMPRA")).asInteger() == 0) {
        // The material field never takes the focus: the user stays in the request date.
        refuseField(podeReceberFoco(ui.DBEdit2) ? static_cast<QWidget*>(ui.DBEdit2)
                                                : ui.KestroDBDateTimeEdit1,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgNaoLiberado));
    }
}

void TF_Detalhe_Solicitacao_Direta::DBEdit3Exit() {
    vinculo_.grava(ui.DBEdit3);
    if (valor("QUANTIDADE") == 0.0) {
        refuseField(ui.DBEdit3, QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgQuantidade),
                    MessageKind::Information);
    }
    // The request stores at most 11 whole digits: a larger quantity is refused here, not by the server.
    if (std::fabs(valor("QUANTIDADE")) >= kQuantidadeLimite) {
        refuseField(ui.DBEdit3,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgQuantidadeLimite),
                    MessageKind::Information);
    }
}

void TF_Detalhe_Solicitacao_Direta::DBEdit13Exit() {
    const QString texto = ui.DBEdit13->text().trimmed();
    // 0, as a console without a warehouse filter gives the line, means no warehouse, like an empty field.
    if (texto.isEmpty() || texto == QStringLiteral("0")) {
        ui.Label29->clear();
        setCampo("CODIGO_ALMOXARIFADO", texto.isEmpty() ? QVariant() : QVariant(0.0));
        return;
    }
    // The code reaches the statement only as a bound whole number.
    static const QRegularExpression codigo(QStringLiteral("^[0-9]{1,9}$"));
    if (!codigo.match(texto).hasMatch()) {
        refuseField(ui.DBEdit13,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgAlmoxarifadoInvalido));
    }
    db::Query almoxarifado;
    almoxarifado.setSql(kAlmoxarifadoSql);
    almoxarifado.param(QStringLiteral("codigo_empresa")).setFloat(valor("CODIGO_EMPRESA"));
    almoxarifado.param(QStringLiteral("codigo_almoxarifado")).setInteger(texto.toLongLong());
    almoxarifado.open();
    if (almoxarifado.isEmpty()) {
        refuseField(ui.DBEdit13,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgAlmoxarifadoEmpresa),
                    MessageKind::Plain);
    }
    setCampo("CODIGO_ALMOXARIFADO",
             almoxarifado.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat());
    ui.Label29->setText(almoxarifado.fieldByName(QStringLiteral("NOME")).asString());
    derivaVerbaDeEstoque();
}

void TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit() {
    const QVariant sequencial = inteiroDigitado(ui.edtOrdemServico->text());
    vinculo_.grava(ui.edtOrdemServico);
    if (sequencial.isNull()) {
        ui.txtOrdemServico->clear();
        return;
    }
    db::Query ordem;
    ordem.setSql(kOrdemServicoSql);
    ordem.param(QStringLiteral("sequencial_ordem_servico")).setInteger(sequencial.toLongLong());
    ordem.open();
    if (ordem.isEmpty()) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgOrdemServico),
                    MessageButtons::Ok, {}, this);
        ui.txtOrdemServico->clear();
        ui.edtOrdemServico->setFocus();
        return;
    }
    ui.txtOrdemServico->setText(ordem.fieldByName(QStringLiteral("descricao_ordem_servico")).asString());
}

// --- budget: commitment and cost object ----------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::verifica_permissao_empenho() {
    db::Query permissao;
    permissao.setSql(kPermissaoEmpenhoSql);
    permissao.param(QStringLiteral("username")).setString(CurrentUser());
    permissao.open();
    const bool pode = permissao.fieldByName(QStringLiteral("Altera_Empenho")).asInteger() == 1;
    permite(empenhoDerivado_, pode, pode);
    ui.Label15->setEnabled(pode);
}

void TF_Detalhe_Solicitacao_Direta::abreCandidatos(bool comFiltro, double empresa, double familia,
                                                   double grupo, double empenho) {
    Q_Verifica_conta_contabil.close();
    Q_Verifica_conta_contabil.setSql(candidatosSql(comFiltro));
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_EMPRESA")).setInteger(db::wholeNumber(empresa));
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_GRUPO")).setInteger(db::wholeNumber(grupo));
    Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_FAMILIA")).setInteger(db::wholeNumber(familia));
    if (comFiltro) {
        Q_Verifica_conta_contabil.param(QStringLiteral("CODIGO_EMPENHO"))
            .setInteger(db::wholeNumber(empenho));
    }
    Q_Verifica_conta_contabil.open();
}

void TF_Detalhe_Solicitacao_Direta::escolheEmpenho() {
    const double familia = materialDaLinha_.codigoFamilia;
    const double grupo = materialDaLinha_.codigoGrupo;
    Q_Checagem.close();
    Q_Checagem.param(QStringLiteral("familia")).setFloat(familia);
    Q_Checagem.param(QStringLiteral("grupo")).setFloat(grupo);
    Q_Checagem.open();
    if (Q_Checagem.fieldByName(QStringLiteral("CONTADOR")).asInteger() != 0 && tipo() != kEstoque) {
        return;
    }
    abreCandidatos(false, console_.empresaSelecionada(), familia, grupo, 0);
    if (Q_Verifica_conta_contabil.recordCount() != 1 && tipo() != kEstoque) {
        return;
    }
    const double primeiro = Q_Verifica_conta_contabil.isEmpty()
                                ? 0.0
                                : Q_Verifica_conta_contabil.fieldByName(QStringLiteral("CÓDIGO")).asFloat();
    setCampo("CODIGO_EMPENHO", primeiro);
    DBEdit14Exit();
}

void TF_Detalhe_Solicitacao_Direta::verifica_conta_contabil(double codigo_empenho) {
    Q_ContaContabil.close();
    Q_ContaContabil.param(QStringLiteral("codigo_empenho")).setFloat(codigo_empenho);
    Q_ContaContabil.param(QStringLiteral("codigo_empresa")).setFloat(valor("CODIGO_EMPRESA"));
    Q_ContaContabil.open();
    if (!emEdicao()) {
        linha().edit();
    }
    const qint64 centroCusto = Q_ContaContabil.fieldByName(QStringLiteral("possui_centro_custo")).asInteger();
    const qint64 objetos = Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger();
    if (centroCusto == 1 && objetos == 1) {
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO",
                 Q_ContaContabil.fieldByName(QStringLiteral("codigo_objeto_custo")).value());
        ui.Label17->setText(Q_ContaContabil.fieldByName(QStringLiteral("descricao")).asString());
        permite(objetoDerivado_, true, false);
        ui.DBEdit12->setReadOnly(true);
    } else if (centroCusto != 0) {
        permite(objetoDerivado_, true, true);
        ui.DBEdit12->setReadOnly(false);
    } else {
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
        ui.Label17->clear();
        permite(objetoDerivado_, true, false);
        ui.DBEdit12->setReadOnly(true);
    }
}

std::pair<double, double> TF_Detalhe_Solicitacao_Direta::familiaGrupoDoMaterial() {
    db::Query material;
    material.setSql(kFamiliaGrupoSql);
    material.param(QStringLiteral("cod_material")).setValue(inteiroDigitado(ui.DBEdit2->text()));
    material.open();
    return {material.fieldByName(QStringLiteral("codigo_familia")).asFloat(),
            material.fieldByName(QStringLiteral("codigo_grupo")).asFloat()};
}

QString TF_Detalhe_Solicitacao_Direta::mensagemContaInvalida() {
    if (Q_Verifica_conta_contabil.isEmpty()) {
        return QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgContaNaoExiste);
    }
    if (Q_Verifica_conta_contabil.fieldByName(QStringLiteral("mensagem")).asString() == QStringLiteral("1")) {
        return QCoreApplication::translate(
                   "TF_Detalhe_Solicitacao_Direta",
                   "Conta contábil inválida para o material informado (Material: %1).\r"
                   "Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do "
                   "cadastro do grupo deste material(Grupo: %2).")
            .arg(ui.DBEdit4->text(), ui.DBEdit9->text());
    }
    return QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgContaEmpresa);
}

void TF_Detalhe_Solicitacao_Direta::DBEdit14Exit() {
    const QVariant digitado = inteiroDigitado(ui.DBEdit14->text());
    vinculo_.grava(ui.DBEdit14);
    if (digitado.isNull()) {
        return;
    }
    const qint64 codigo = digitado.toLongLong();
    const bool unificado = plano_contas_unificado == 1;
    if (verifica_empenho) {
        if (unificado) {
            verifica_conta_contabil(valor("CODIGO_EMPENHO"));
        }
        db::Query existe;
        existe.setSql(kEmpenhoExisteSql);
        existe.param(QStringLiteral("empenho")).setInteger(codigo);
        existe.open();
        if (existe.isEmpty()) {
            ui.Label18->clear();
            refuseField(ui.DBEdit14, unificado ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta",
                                                                             kMsgContaInexistente)
                                               : QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta",
                                                                             kMsgEmpenhoInexistente));
        }
        ui.Label18->setText(descricao("QALTA_GER.EMPENHO", "descricao", "codigo_empenho", codigo).toString());
    }
    if (unificado) {
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    }
    db::Query ativo;
    ativo.setSql(kEmpenhoAtivoSql);
    ativo.param(QStringLiteral("codigo_empenho")).setInteger(codigo);
    ativo.open();
    if (!ativo.isEmpty() && ativo.fieldByName(QStringLiteral("ativo")).asInteger() == 0) {
        refuseField(ui.DBEdit14,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgEmpenhoDesativado),
                    MessageKind::Warning);
    }
    if (!unificado) {
        const auto [familia, grupo] = familiaGrupoDoMaterial();
        Q_Checagem3.close();
        Q_Checagem3.param(QStringLiteral("familia")).setFloat(familia);
        Q_Checagem3.param(QStringLiteral("grupo")).setFloat(grupo);
        Q_Checagem3.param(QStringLiteral("empenho")).setInteger(codigo);
        Q_Checagem3.open();
        const db::Field& objeto = Q_Checagem3.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        if (!objeto.isNull()) {
            setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", objeto.asFloat());
            DBEdit12Exit();
        }
    } else if (tipo() == kAplicacaoDireta) {
        const auto [familia, grupo] = familiaGrupoDoMaterial();
        const double empresa = console_.empresaSelecionada();
        abreCandidatos(true, empresa, familia, grupo, static_cast<double>(codigo));
        if (Q_Verifica_conta_contabil.isEmpty()) {
            abreCandidatos(false, empresa, familia, grupo, 0);
            ui.Label18->clear();
            refuseField(ui.DBEdit14, mensagemContaInvalida(), MessageKind::Warning);
        }
    }
}

void TF_Detalhe_Solicitacao_Direta::DBEdit12Exit() {
    verifica_empenho = true;
    const QVariant digitado = inteiroDigitado(ui.DBEdit12->text());
    vinculo_.grava(ui.DBEdit12);
    if (digitado.isNull()) {
        return;
    }
    const qint64 codigo = digitado.toLongLong();
    db::Query existe;
    existe.setSql(kObjetoExisteSql);
    existe.param(QStringLiteral("objeto")).setInteger(codigo);
    existe.open();
    if (!existe.isEmpty()) {
        ui.Label17->setText(descricao("QALTA_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo",
                                      static_cast<double>(codigo))
                                .toString());
    } else {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgObjetoInexistente),
                    MessageButtons::Ok, {}, this);
        ui.Label17->clear();
    }
    db::Query ativo;
    ativo.setSql(kObjetoAtivoSql);
    ativo.param(QStringLiteral("codigo_objeto_custo")).setInteger(codigo);
    ativo.open();
    if (ativo.fieldByName(QStringLiteral("ativo")).asInteger() == 0) {
        refuseField(ui.DBEdit12,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgObjetoInativo),
                    MessageKind::Warning);
    }
}

// --- lookups -----------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::selecionaCampo(QLineEdit* edit, const QVariant& value,
                                                   void (TF_Detalhe_Solicitacao_Direta::*exit)()) {
    if (value.isNull() || !value.isValid()) {
        return;
    }
    setCampo(vinculo_.campoDe(edit).toLatin1().constData(), value.toDouble());
    (this->*exit)();
}

void TF_Detalhe_Solicitacao_Direta::b_EmpresaClick() {
    tomaCampoEmEdicao(ui.DBEdit1);
    selecionaCampo(ui.DBEdit1, pesquisaGlobal2(kPesquisaEmpresaSql, 1, 2, 1),
                   &TF_Detalhe_Solicitacao_Direta::DBEdit1Exit);
}

void TF_Detalhe_Solicitacao_Direta::B_AlmoxarifadoClick() {
    tomaCampoEmEdicao(ui.DBEdit13);
    const QString sql = kPesquisaAlmoxarifadoSql + QString::number(db::wholeNumber(valor("CODIGO_EMPRESA")));
    const QVariant escolhido = pesquisaGlobal2(sql, 1, 2, 1);
    if (escolhido.isNull() || !escolhido.isValid()) {
        return;
    }
    ui.DBEdit13->setText(QString::number(escolhido.toLongLong()));
    DBEdit13Exit();
}

void TF_Detalhe_Solicitacao_Direta::btnOrdemServicoClick() {
    tomaCampoEmEdicao(ui.edtOrdemServico);
    executaSemSaida([this] { ui.edtOrdemServico->setFocus(); });
    selecionaCampo(ui.edtOrdemServico, pesquisaGlobal2(kPesquisaOrdemServicoSql, 1, 3, 3),
                   &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit);
}

void TF_Detalhe_Solicitacao_Direta::SpeedButton4Click() {
    tomaCampoEmEdicao(ui.DBEdit12);
    executaSemSaida([this] { ui.DBEdit12->setFocus(); });
    QStringList sql = pesquisaObjetoCustoSql();
    QVariantMap params{{QStringLiteral("username"), CurrentUser()}};
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
        if (Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger() > 1) {
            sql << kObjetosDaConta;
            params.insert(QStringLiteral("codigo_conta_contabil"),
                          Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).asFloat());
        }
    }
    selecionaCampo(ui.DBEdit12, pesquisaGlobal(sql, params, 2), &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit);
}

void TF_Detalhe_Solicitacao_Direta::SpeedButton5Click() {
    tomaCampoEmEdicao(ui.DBEdit14);
    executaSemSaida([this] { ui.DBEdit14->setFocus(); });
    const auto [familia, grupo] = familiaGrupoDoMaterial();
    const QStringList sql =
        pesquisaEmpenhoSql(plano_contas_unificado == 1, db::wholeNumber(valor("CODIGO_EMPRESA")),
                           db::wholeNumber(familia), db::wholeNumber(grupo));
    selecionaCampo(ui.DBEdit14, pesquisaGlobal(sql, {}, 2), &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
}

void TF_Detalhe_Solicitacao_Direta::B_SolicitacoesPendentesClick() {
    tomaCampoEmEdicao();
    auto lista = std::make_unique<TF_SolicitacoesPendentes>(this);
    lista->atualiza_Grid(valor("CODIGO_MATERIAL"), valor("CODIGO_EMPRESA"), valor("CODIGO_ALMOXARIFADO"),
                         campo("DATA").asDateTime(), valor("ANO_SOLICITACAO"), valor("NUMERO_SOLICITACAO"));
    mostraPendentes(*lista);
}

// --- leaving -----------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::fecha() {
    QDialog::done(QDialog::Accepted);
}

// Leaving asks first; only "Yes" takes the field being edited and saves, so no field check stands
// between the user and a "No".
void TF_Detalhe_Solicitacao_Direta::B_SairClick() {
    if (!emEdicao()) {
        fecha();
        return;
    }
    switch (confirm(QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgDadosAlterados),
                    MessageButtons::YesNoCancel, {}, this)) {
    case MessageAnswer::Yes:
        grava(tomaCampoEmEdicao());
        break;
    case MessageAnswer::No:
        executaSemSaida([this] { descarta(); });
        break;
    default:
        break;
    }
}

// "No": a new line leaves the working set; an altered line gets back what is stored for it, and the
// stored request stays as it was.
void TF_Detalhe_Solicitacao_Direta::descarta() {
    // A lost save that the server did store is the line's stored request now: the line keeps it.
    if (gravacaoIncerta_ && verificaGravacaoIncerta() == Desfecho::Gravada) {
        linha().post();
        fecha();
        return;
    }
    if (console_.situacao == QStringLiteral("N")) {
        fecha();
        linha().deleteRow();
        linha().first();
        return;
    }
    linha().cancel();
    vinculo_.mostra();
    fecha();
}

// --- saving ------------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::b_gravaClick() {
    grava(tomaCampoEmEdicao());
}

// `verificado`: the field whose exit the click has just run; a step that would run that same exit again
// on the same text relies on it instead.
void TF_Detalhe_Solicitacao_Direta::grava(const QWidget* verificado) {
    // A save whose answer was lost is settled before anything else runs for the line.
    std::optional<ValoresGravados> jaGravada;
    if (gravacaoIncerta_) {
        const ValoresGravados valores = gravacaoIncerta_->valores;
        if (resolveGravacaoIncerta()) {
            jaGravada = valores;
        }
    }
    // A commitment derived for a stock line is replaced below anyway: nothing to check in it.
    if (verificado != ui.DBEdit14 && !empenhoDerivado_.derivado && !ui.DBEdit14->text().trimmed().isEmpty()) {
        DBEdit14Exit();
    }
    if (plano_contas_unificado == 1 && !ui.GroupBox1->isHidden()) {
        verificaOrcamentoNaGravacao();
    }
    if (tipo() == kEstoque) {
        derivaVerbaDeEstoque();
    }
    confirmaPendencias();
    focaMarca();
    if (verificado != ui.DBEdit13 && console_.configuracao().utilizaBaixaSolicitCompra) {
        DBEdit13Exit();
    }
    gravaLinha(jaGravada);
    if (emEdicao()) {
        linha().post();
    }
    fecha();
}

void TF_Detalhe_Solicitacao_Direta::verificaOrcamentoNaGravacao() {
    verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    if (Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger() >= 1) {
        db::Query permitido;
        permitido.setSql(kObjetoDaContaSql);
        permitido.param(QStringLiteral("codigo_conta_contabil"))
            .setFloat(Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).asFloat());
        permitido.param(QStringLiteral("codigo_objeto_custo"))
            .setFloat(valor("CODIGO_OBJETO_CUSTO_ORCAMENTO"));
        permitido.open();
        if (permitido.isEmpty()) {
            showMessage(MessageKind::Error,
                        QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgObjetoDaConta),
                        MessageButtons::Ok, {}, this);
            throw Abort{};
        }
    }
    if (Q_ContaContabil.fieldByName(QStringLiteral("possui_centro_custo")).asInteger() == 0 &&
        !campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").isNull()) {
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
    }
    if (!campo("CODIGO_EMPENHO").isNull()) {
        db::Query conta;
        conta.setSql(kContaValidaSql);
        conta.param(QStringLiteral("CODIGO_EMPENHO")).setFloat(valor("CODIGO_EMPENHO"));
        conta.param(QStringLiteral("CODIGO_EMPRESA")).setFloat(valor("CODIGO_EMPRESA"));
        conta.open();
        if (conta.isEmpty()) {
            showMessage(MessageKind::Error,
                        QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgContaInvalida),
                        MessageButtons::Ok, {}, this);
            throw Abort{};
        }
    }
}

// A stock line takes its commitment from the material group's stock account and its cost object from the
// warehouse, whenever those exist. The fields show them as soon as they are known and take no other value
// meanwhile, so that the save never replaces what the user picked.
void TF_Detalhe_Solicitacao_Direta::derivaVerbaDeEstoque() {
    QVariant conta;
    QVariant objeto;
    if (tipo() == kEstoque) {
        db::Query contaEstoque;
        contaEstoque.setSql(kContaEstoqueSql);
        contaEstoque.param(QStringLiteral("codigo_material")).setFloat(valor("CODIGO_MATERIAL"));
        contaEstoque.param(QStringLiteral("codigo_empresa")).setFloat(valor("CODIGO_EMPRESA"));
        contaEstoque.open();
        conta = contaEstoque.isEmpty()
                    ? QVariant()
                    : contaEstoque.fieldByName(QStringLiteral("codigo_conta_contabil")).value();
        db::Query doAlmoxarifado;
        doAlmoxarifado.setSql(kObjetoDoAlmoxarifadoSql);
        doAlmoxarifado.param(QStringLiteral("codigo_almoxarifado")).setFloat(valor("CODIGO_ALMOXARIFADO"));
        doAlmoxarifado.open();
        objeto = doAlmoxarifado.isEmpty()
                     ? QVariant()
                     : doAlmoxarifado.fieldByName(QStringLiteral("codigo_objeto_custo")).value();
    }
    if (!conta.isNull()) {
        setCampo("CODIGO_EMPENHO", conta);
        ui.Label18->setText(
            QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "%1 (conta do grupo)")
                .arg(descricao("QALTA_GER.EMPENHO", "descricao", "codigo_empenho", conta.toDouble())
                         .toString()));
    }
    if (!objeto.isNull()) {
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", objeto);
        ui.Label17->setText(
            QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "%1 (do almoxarifado)")
                .arg(
                    descricao("QALTA_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo", objeto.toDouble())
                        .toString()));
    }
    // Under the unified chart a stock line's budget group is hidden: nothing to hold there.
    const bool visivel = plano_contas_unificado != 1;
    marcaDerivado(empenhoDerivado_, visivel && !conta.isNull());
    marcaDerivado(objetoDerivado_, visivel && !objeto.isNull());
}

void TF_Detalhe_Solicitacao_Direta::marcaDerivado(CampoDerivado& campo, bool derivado) {
    campo.derivado = derivado;
    campo.edit->setEnabled(!derivado && campo.editHabilitado);
    campo.botao->setEnabled(!derivado && campo.botaoHabilitado);
    campo.edit->setToolTip(
        derivado ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", campo.motivo) : QString());
}

// What the field's own rules allow (the user's permission, the account's cost object rule). A field that
// shows a derived value keeps it for when it stops doing so.
void TF_Detalhe_Solicitacao_Direta::permite(CampoDerivado& campo, bool edit, bool botao) {
    campo.editHabilitado = edit;
    campo.botaoHabilitado = botao;
    marcaDerivado(campo, campo.derivado);
}

void TF_Detalhe_Solicitacao_Direta::confirmaPendencias() {
    if (zeroMostrado(ui.stSolicitacoesPendentes->text()) && zeroMostrado(ui.stOrdensPendentes->text())) {
        return;
    }
    if (confirm(QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgPendencias),
                MessageButtons::YesNo, {}, this) != MessageAnswer::Yes) {
        throw Abort{};
    }
}

void TF_Detalhe_Solicitacao_Direta::focaMarca() {
    if (!podeReceberFoco(ui.DBEdit5)) {
        return;
    }
    // What the focused field holds is in the line already unless an earlier step of the save changed it.
    tomaCampoEmEdicao();
    executaSemSaida([this] { ui.DBEdit5->setFocus(); });
}

namespace {

// Replacing a stored line deletes and inserts in one transaction: the row stored before stays when the
// new one cannot be written.
void escreveLinha(db::Query* apaga, db::Query& insere) {
    db::Transaction transacao(insere.database());
    if (apaga != nullptr) {
        apaga->execSQL();
    }
    insere.execSQL();
    transacao.commit();
}

// A message about the request number/year, in the user's language.
QString textoDaSolicitacao(const char* mensagem, double numero, double ano) {
    return QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", mensagem)
        .arg(db::wholeNumber(numero))
        .arg(db::wholeNumber(ano));
}

// The values a save binds, by parameter name.
QList<std::pair<QString, QVariant>> valoresDe(db::Query& insere) {
    QList<std::pair<QString, QVariant>> valores;
    for (const QString& nome : insere.paramNames()) {
        valores.append({nome, insere.param(nome).value()});
    }
    return valores;
}

// Whether the request is stored, and stored with exactly the values of the save: LINHAS rows under its
// year and number, IGUAIS of them equal to what was being saved.
QStringList verificacaoSql(const QList<std::pair<QString, QVariant>>& valores) {
    QStringList iguais;
    for (const auto& [nome, valor] : valores) {
        iguais << nome + QStringLiteral(" IS NOT DISTINCT FROM :") + nome;
    }
    return {
        QStringLiteral("SELECT /*PRG# 1599*/ COUNT(*) LINHAS,"),
        QStringLiteral("       COUNT(*) FILTER (WHERE ") + iguais.join(QStringLiteral(" AND ")) +
            QStringLiteral(") IGUAIS"),
        QStringLiteral("  FROM QALTA_MAT.SOLICITACAO_COMPRA"),
        QStringLiteral(" WHERE ANO_SOLICITACAO = :ANO_SOLICITACAO"),
        QStringLiteral("   AND NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO"),
    };
}

} // namespace

void TF_Detalhe_Solicitacao_Direta::gravaLinha(const std::optional<ValoresGravados>& jaGravada) {
    const auto numero = [this](const char* name) { return valor(name); };
    const auto texto = [this](const char* name) -> QVariant {
        const QString value = campo(name).asString();
        return value.isEmpty() ? QVariant() : QVariant(value); // an empty text is stored as NULL
    };
    const bool aplicacaoDireta = tipo() == kAplicacaoDireta;

    db::Query& apaga = console_.Q_Verifica_Solicitacao;
    apaga.param(QStringLiteral("numero_solicitacao")).setFloat(numero("NUMERO_SOLICITACAO"));
    apaga.param(QStringLiteral("ano_solicitacao")).setFloat(numero("ANO_SOLICITACAO"));

    db::Query insere;
    insere.setSql(insercaoSql(aplicacaoDireta));
    const auto numeroOuNulo = [&insere](const char* param, double value) {
        if (value > 0) {
            insere.param(QString::fromLatin1(param)).setFloat(value);
        } else {
            insere.param(QString::fromLatin1(param)).setNull(db::FieldType::Float);
        }
    };
    const auto textoOuNulo = [&insere, &texto](const char* param) {
        const QVariant value = texto(param);
        if (value.isNull()) {
            insere.param(QString::fromLatin1(param)).setNull(db::FieldType::String);
        } else {
            insere.param(QString::fromLatin1(param)).setString(value.toString());
        }
    };
    insere.param(QStringLiteral("ANO_SOLICITACAO")).setFloat(numero("ANO_SOLICITACAO"));
    insere.param(QStringLiteral("NUMERO_SOLICITACAO")).setFloat(numero("NUMERO_SOLICITACAO"));
    numeroOuNulo("CODIGO_EMPENHO", numero("CODIGO_EMPENHO"));
    numeroOuNulo("CODIGO_OBJETO_CUSTO", numero("CODIGO_OBJETO_CUSTO_ORCAMENTO"));
    insere.param(QStringLiteral("CODIGO_MATERIAL")).setFloat(numero("CODIGO_MATERIAL"));
    insere.param(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
        .setFloat(numero("CODIGO_OBJETO_CUSTO_ORCAMENTO"));
    textoOuNulo("APROVADO");
    insere.param(QStringLiteral("DATA")).setDateTime(campo("DATA").asDateTime());
    insere.param(QStringLiteral("QUANTIDADE")).setFloat(numero("QUANTIDADE"));
    const QDate previsao = previsaoEntregaMostrada();
    if (previsao.isValid()) {
        insere.param(QStringLiteral("PREVISAO_ENTREGA")).setDate(previsao);
    } else {
        insere.param(QStringLiteral("PREVISAO_ENTREGA")).setNull(db::FieldType::Date);
    }
    textoOuNulo("OBSERVACAO");
    insere.param(QStringLiteral("CODIGO_FUNCIONARIO")).setFloat(numero("CODIGO_FUNCIONARIO"));
    textoOuNulo("CODIGO_UNIDADE_MEDIDA");
    insere.param(QStringLiteral("CODIGO_EMPRESA")).setFloat(numero("CODIGO_EMPRESA"));
    textoOuNulo("USO_INTERNO");
    textoOuNulo("MARCA");
    insere.param(QStringLiteral("TIPO")).setFloat(tipo());
    insere.param(QStringLiteral("FORMA")).setFloat(numero("FORMA"));
    insere.param(QStringLiteral("PRIORIDADE")).setFloat(ui.cb_Prioridade->isChecked() ? 1 : 0);
    insere.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setFloat(numero("CODIGO_ALMOXARIFADO"));
    if (aplicacaoDireta) {
        insere.param(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO")).setFloat(numero("SEQUENCIAL_ORDEM_SERVICO"));
    }

    const double ano = numero("ANO_SOLICITACAO");
    const double solicitacao = numero("NUMERO_SOLICITACAO");
    // A save whose answer was lost is settled before anything else is written for the line.
    if (jaGravada && valoresDe(insere) == *jaGravada) {
        return; // stored as it stands: nothing more to write
    }
    const bool regrava = console_.solicitacaoGravada(ano, solicitacao);
    try {
        escreveLinha(regrava ? &apaga : nullptr, insere);
    } catch (const db::DatabaseError& error) {
        if (error.isConnectionLoss()) {
            // Whether the server stored the row is known only to the server: ask it, now or once the
            // connection is back, and never guess.
            gravacaoIncerta_ = GravacaoIncerta{ano, solicitacao, regrava, valoresDe(insere)};
            if (resolveGravacaoIncerta()) {
                return;
            }
            showMessage(MessageKind::Warning, textoDaSolicitacao(kMsgNaoGravada, solicitacao, ano),
                        MessageButtons::Ok, {}, this);
            throw Abort{};
        }
        // A first save meets the key only when another request holds the number: that row stays.
        if (regrava || error.sqlState() != kChaveDuplicada) {
            throw;
        }
        showMessage(MessageKind::Error, textoDaSolicitacao(kMsgNumeroEmUso, solicitacao, ano),
                    MessageButtons::Ok, {}, this);
        throw Abort{};
    }
    console_.marcaGravada(ano, solicitacao);
}

// Asks the server how a save whose answer was lost ended, and tells the user what is not plain: stored
// with the save's values (the request counts as written), the number held by another request (nothing
// was changed), or no connection yet to ask on (the question stays for the next try).
TF_Detalhe_Solicitacao_Direta::Desfecho TF_Detalhe_Solicitacao_Direta::verificaGravacaoIncerta() {
    const GravacaoIncerta gravacao = *gravacaoIncerta_;
    const auto texto = [&gravacao](const char* mensagem) {
        return textoDaSolicitacao(mensagem, gravacao.numero, gravacao.ano);
    };
    db::Query verificacao;
    verificacao.setSql(verificacaoSql(gravacao.valores));
    for (const auto& [nome, valor] : gravacao.valores) {
        verificacao.param(nome).setValue(valor);
    }
    try {
        verificacao.open();
    } catch (const db::DatabaseError& error) {
        if (!error.isConnectionLoss()) {
            throw;
        }
        showMessage(MessageKind::Warning, texto(kMsgDesfechoDesconhecido), MessageButtons::Ok, {}, this);
        return Desfecho::Desconhecido;
    }
    gravacaoIncerta_.reset();
    if (verificacao.fieldByName(QStringLiteral("IGUAIS")).asInteger() > 0) {
        console_.marcaGravada(gravacao.ano, gravacao.numero);
        showMessage(MessageKind::Information, texto(kMsgGravadaAposQueda), MessageButtons::Ok, {}, this);
        return Desfecho::Gravada;
    }
    // A row of other values is this console's own earlier save when it was replacing one: still there.
    if (verificacao.fieldByName(QStringLiteral("LINHAS")).asInteger() == 0 || gravacao.regrava) {
        return Desfecho::Ausente;
    }
    showMessage(MessageKind::Error, texto(kMsgNumeroEmUso), MessageButtons::Ok, {}, this);
    return Desfecho::DeOutra;
}

// The outcome a save needs: true when the row is stored as it was being saved, false when nothing of it
// is; any other outcome ends the click.
bool TF_Detalhe_Solicitacao_Direta::resolveGravacaoIncerta() {
    switch (verificaGravacaoIncerta()) {
    case Desfecho::Gravada:
        return true;
    case Desfecho::Ausente:
        return false;
    default:
        throw Abort{};
    }
}

} // namespace qalta::purchasing

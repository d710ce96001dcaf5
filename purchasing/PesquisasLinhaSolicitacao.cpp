/*
 * Assembles the SQL of the lookups offered while a request line is edited: companies, warehouses,
 * service orders, cost objects and commitments. Small condition builders return fragments that
 * larger statements join in, here and in the line's account check, so that both apply the same
 * company and leaf-account conditions. The fragments depend on table aliases chosen by the
 * statement around them. Values are either named parameters, left for the caller to bind, or
 * integers formatted into the text.
 */
#include "purchasing/PesquisasLinhaSolicitacao.h"

namespace qalta::purchasing::pesquisas {

QString conjuntoDoGrupo(const QString& grupo, const QString& familia) {
    // Each argument fills its place in both halves of the union. UNION ALL keeps repeats: a
    // commitment that is linked to the group and is also the group's own comes out twice. The
    // texts are inserted as they are, so callers pass only parameter names or formatted integers.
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
    // For branch 5 of head office 1 this accepts accounts of company 5 and of company 1. The
    // second CODIGO_EMPRESA carries no alias, so the surrounding statement may have only one table
    // with that column in scope, or the name becomes ambiguous. The outer parentheses keep the OR
    // together when the condition follows an AND.
    return QStringLiteral("((%1.CODIGO_EMPRESA = %2) OR (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
                          "QALTA_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = %2)))")
        .arg(alias, empresa);
}

QString contaFolha() {
    // The alias is fixed, so a statement using this must name its account table CC.
    return QStringLiteral("PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");
}

QString empresas() {
    return QStringLiteral(
        "select /*PRG# 1599*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
        "qalta_fis.empresa  where qalta.permissao_empresa(empresa.codigo_empresa) = 1");
}

QString almoxarifados(qint64 empresa) {
    return QStringLiteral("SELECT /*PRG# 1599*/ CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\" FROM "
                          "QALTA_MAT.V_ALMOXARIFADO WHERE "
                          "CODIGO_EMPRESA = ") +
           QString::number(empresa);
}

QString ordensServico() {
    // An order with either closing date set is left out, the same condition by which
    // ordemServicoAberta() accepts a typed number.
    return QStringLiteral(
        "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data Abertura\",  "
        "os.descricao_ordem_servico \"Descrição\" from qalta_man.ordem_servico os WHERE "
        "os.data_pre_encerramento IS NULL "
        "AND os.data_encerramento IS NULL order by os.data_abertura desc");
}

QStringList objetosCusto() {
    const QString colunas =
        QStringLiteral("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Objeto de Custo\"");
    const QString usuario = QStringLiteral("   AND F.UserName = :username ");
    const QString palavra = QStringLiteral("   AND O.Descricao like :wordsearch ");
    const QString ativo = QStringLiteral("   and O.Ativo = 1 ");
    // The two halves are the objects linked to the employee and the employee's own one; the outer
    // DISTINCT removes an object found in both. The list ends at the alias T with no WHERE, so
    // that objetosDaConta() can be appended as it stands.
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

QStringList objetosDaConta() {
    return {
        QStringLiteral("   where exists (select 1 from qalta_fis.conta_contabil_objeto_custo co "),
        QStringLiteral("                where co.codigo_objeto_custo = T.\"Objeto de Custo\" "),
        QStringLiteral("                  and co.codigo_conta_contabil = :codigo_conta_contabil) "),
    };
}

// Under the unified chart the company, family and group are numbers formatted here, never typed text.
QStringList empenhos(bool unificado, qint64 empresa, qint64 familia, qint64 grupo) {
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
    // Without the unified chart only the search word narrows the list, and company, family and
    // group are ignored.
    if (!unificado) {
        sql << QStringLiteral(" )x ");
        return sql;
    }
    const QString e = QString::number(empresa);
    // The same text goes into the NOT EXISTS and into the second half of the union, which makes
    // the halves exclude each other. If the group has two commitments with usable accounts, the
    // first half is empty and those two are offered; if it has none, the company's leaf accounts
    // are.
    const QString conjunto = conjuntoDoGrupo(QString::number(grupo), QString::number(familia));
    // The + operators bind before <<, so each joined text becomes one line of the list.
    sql << QStringLiteral("             , QALTA_FIS.CONTA_CONTABIL CC")
        << QStringLiteral("         WHERE S.\"CÓDIGO\" = CC.CONTA")
        << QStringLiteral("           AND ") + empresaOuMatriz(QStringLiteral("CC"), e)
        << QStringLiteral("           AND ") + contaFolha()
        << QStringLiteral("       )X WHERE NOT EXISTS (SELECT 1 FROM (") + conjunto +
               QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC WHERE X2.CODIGO_EMPENHO = CC.CONTA AND ") +
               empresaOuMatriz(QStringLiteral("CC"), e) + QStringLiteral(" AND ") + contaFolha() +
               QStringLiteral(")")
        << QStringLiteral(
               " UNION ALL SELECT X2.* FROM (SELECT X2.DESCRICAO_EMPENHO, X2.CODIGO_EMPENHO FROM (") +
               conjunto +
               QStringLiteral(") X2, QALTA_FIS.CONTA_CONTABIL CC WHERE X2.CODIGO_EMPENHO = CC.CONTA AND ") +
               empresaOuMatriz(QStringLiteral("CC"), e) + QStringLiteral(" AND ") + contaFolha() +
               QStringLiteral(") X2");
    return sql;
}

} // namespace qalta::purchasing::pesquisas

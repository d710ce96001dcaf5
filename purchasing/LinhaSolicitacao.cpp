/*
 * Ties the request line structure to the working set that the editor's data lives in.
 * camposLinhaSolicitacao defines the fields of a working-set row, and linhaDoRegistro copies the
 * current row into a LinhaSolicitacao, finding each field by its name. The two share nothing but
 * those names, so a field renamed in one must be renamed in the other.
 */
#include "purchasing/LinhaSolicitacao.h"

#include "db/RecordSet.h"

namespace qalta::purchasing {

namespace {

// Keeps "no code" apart from a code of 0, which a plain asFloat could not express in a double.
std::optional<double> codigoOuNada(const db::Field& field) {
    return field.isNull() ? std::nullopt : std::optional<double>(field.asFloat());
}

} // namespace

// Reads the row the set stands on and changes nothing in it, so the caller must have placed the
// set on the wanted line. The result is a copy that no longer follows the row.
LinhaSolicitacao linhaDoRegistro(const db::RecordSet& registro) {
    // The return type is spelled out because a lambda would otherwise deduce a plain db::Field and
    // return a copy.
    const auto campo = [&registro](const char* name) -> const db::Field& {
        return registro.fieldByName(QString::fromLatin1(name));
    };
    const auto numero = [&campo](const char* name) { return campo(name).asFloat(); };
    const auto texto = [&campo](const char* name) { return campo(name).asString(); };
    LinhaSolicitacao linha;
    linha.empresa = numero("CODIGO_EMPRESA");
    linha.ano = numero("ANO_SOLICITACAO");
    linha.numero = numero("NUMERO_SOLICITACAO");
    linha.material = numero("CODIGO_MATERIAL");
    linha.unidadeMedida = texto("CODIGO_UNIDADE_MEDIDA");
    linha.quantidade = numero("QUANTIDADE");
    linha.data = campo("DATA").asDateTime();
    // Only the day is kept here, while DATA above keeps its time as well.
    linha.previsaoEntrega = campo("PREVISAO_ENTREGA").asDate();
    // The working set stores TIPO as a floating-point field; the line needs a whole number to
    // compare with kTipoEstoque and kTipoAplicacaoDireta.
    linha.tipo = static_cast<int>(campo("TIPO").asInteger());
    linha.forma = numero("FORMA");
    linha.almoxarifado = numero("CODIGO_ALMOXARIFADO");
    linha.ordemServico = numero("SEQUENCIAL_ORDEM_SERVICO");
    linha.empenho = codigoOuNada(campo("CODIGO_EMPENHO"));
    // The working set also has a CODIGO_OBJETO_CUSTO; the line's cost object comes from the field
    // ending in ORCAMENTO.
    linha.objetoCusto = codigoOuNada(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"));
    linha.funcionario = numero("CODIGO_FUNCIONARIO");
    linha.aprovado = texto("APROVADO");
    linha.marca = texto("MARCA");
    linha.observacao = texto("OBSERVACAO");
    linha.usoInterno = texto("USO_INTERNO");
    // Exactly 1 means priority; 0, 2 or any other number gives false.
    linha.prioridade = numero("PRIORIDADE") == 1.0;
    return linha;
}

// The last value of each entry is the text width, 0 for numbers and dates. Some fields, such as
// NOME, ESTOQUE_ATUAL and SUGESTAO_COMPRA, are not read by linhaDoRegistro, so their values do not
// reach a LinhaSolicitacao or count when two lines are compared.
QList<db::FieldDef> camposLinhaSolicitacao() {
    using db::FieldType;
    return {
        {QStringLiteral("ANO_SOLICITACAO"), FieldType::Float, 0},
        {QStringLiteral("NUMERO_SOLICITACAO"), FieldType::Float, 0},
        {QStringLiteral("CODIGO_EMPENHO"), FieldType::Float, 0},
        {QStringLiteral("CODIGO_OBJETO_CUSTO"), FieldType::Float, 0},
        {QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), FieldType::Float, 0},
        {QStringLiteral("ANO_PROCESSO_COMPRA"), FieldType::Float, 0},
        {QStringLiteral("NUMERO_PROCESSO"), FieldType::Float, 0},
        {QStringLiteral("PREVISAO_ENTREGA"), FieldType::DateTime, 0},
        {QStringLiteral("DATA"), FieldType::DateTime, 0},
        {QStringLiteral("CODIGO_EMPRESA"), FieldType::Float, 0},
        {QStringLiteral("OBSERVACAO"), FieldType::String, 237},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), FieldType::String, 3},
        {QStringLiteral("CODIGO_FUNCIONARIO"), FieldType::Float, 0},
        {QStringLiteral("CODIGO_MATERIAL"), FieldType::Float, 0},
        {QStringLiteral("NOME"), FieldType::String, 44},
        {QStringLiteral("ESTOQUE_ATUAL"), FieldType::Float, 0},
        {QStringLiteral("MEDIA_CONSUMO"), FieldType::Float, 0},
        {QStringLiteral("SUGESTAO_COMPRA"), FieldType::Float, 0},
        {QStringLiteral("QUANTIDADE"), FieldType::Float, 0},
        {QStringLiteral("APROVADO"), FieldType::String, 1},
        {QStringLiteral("AUTORIZANTE"), FieldType::String, 18},
        {QStringLiteral("MARCA"), FieldType::String, 18},
        {QStringLiteral("CODIGO_USUARIO"), FieldType::Float, 0},
        {QStringLiteral("TIPO"), FieldType::Float, 0},
        {QStringLiteral("FORMA"), FieldType::Float, 0},
        {QStringLiteral("CODIGO_ANTIGO"), FieldType::Float, 0},
        {QStringLiteral("USO_INTERNO"), FieldType::String, 393},
        {QStringLiteral("PRIORIDADE"), FieldType::Float, 0},
        {QStringLiteral("CODIGO_ALMOXARIFADO"), FieldType::Float, 0},
        {QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), FieldType::Float, 0},
        {QStringLiteral("DESCRICAO_ORDEM_SERVICO"), FieldType::String, 45},
    };
}

} // namespace qalta::purchasing

// The request console's lower half: the working set of request lines (a listed material added as a line,
// lines altered in the line editor, removed, selected, cancelled) and the summary of the selected requests.

#include "core/Clock.h"
#include "core/Qalta.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/Rel_Solicitacao_Material_Compra.h"
#include "purchasing/Relatorio_Solicitacao_Compra.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/Solicitacao_Compra_Direta_p.h"

#include <QCoreApplication>
#include <algorithm>

namespace qalta::purchasing {

using namespace consoleComum;

namespace {

// A row comes back only when the material's latest history entry is of type 'B'. A 'B' followed by
// a later entry of another type gives nothing, so an old block no longer counts. When two entries
// share the latest date, one 'B' among them is enough.
const QStringList kBloqueioSql = {
    QStringLiteral("select /*PRG #1497*/ tipo from qalta_mat.historico_bloqueio_material "),
    QStringLiteral("where data = (select max(data)                                       "),
    QStringLiteral("                from qalta_mat.historico_bloqueio_material           "),
    QStringLiteral("               where codigo_material = :codigo_material)             "),
    QStringLiteral("  and tipo    = 'B'                                                "),
    QStringLiteral("  and codigo_material = :codigo_material                             "),
};

// The comma join is an inner join, so a material without a matching identification gives no row. A
// null CONFIRMA or COMPRA is read as 0, and the two zeros act differently: COMPRA 0 makes
// liberacaoCompra refuse the material, while CONFIRMA 0 lets preencheLinha mark the line "S" at
// once.
const QStringList kLiberacaoSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ COALESCE(I.CONFIRMA,0) CONFIRMA_COMPRA, COALESCE(I.COMPRA,0) "
                   "EFETUA_COMPRA, M.Data_visto FROM QALTA_MAT.Material M, QALTA_MAT.Identificacao I"),
    QStringLiteral("WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)"),
    QStringLiteral("  AND (M.Codigo_Material=:material)"),
};

// The user name is compared in upper case on both sides, so the case in which the user signed in
// does not matter.
const QStringList kFuncionarioSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ codigo_objeto_custo, codigo_funcionario FROM QALTA_RH.Funcionario"),
    QStringLiteral(" WHERE UPPER(username) = UPPER(:username) "),
};

// QT_TRANSLATE_NOOP only marks these texts for translation and leaves them in the source language.
// They are translated when shown, so they follow the language in force then. The context name has
// to match the one given to translate().
const char* const kMsgBloqueado = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta", "Não é possível realizar esta operação com um material bloqueado !");
const char* const kMsgNaoLiberado = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta", "ATENÇÃO: Este material não está liberado para compra.\r"
                                    "Por favor entre em contato com o Departamento de Compras.");
const char* const kMsgIdentificacao = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta",
    "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ");
const char* const kMsgCancelada = QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Operação cancelada !");

// How "&Adiciona" tells why the material gets no line.
QString mensagemDeRecusa(MotivoSemLinha motivo) {
    // The blocked text is the starting value, so a reason without a branch below is told as a
    // block. A new reason returned by adicionaMaterialCorrente needs its own branch here.
    const char* texto = kMsgBloqueado;
    if (motivo == MotivoSemLinha::NaoLiberado) {
        texto = kMsgNaoLiberado;
    } else if (motivo == MotivoSemLinha::IdentificacaoSemCompra) {
        texto = kMsgIdentificacao;
    }
    return QCoreApplication::translate("TF_Solicitacao_Compra_Direta", texto);
}

} // namespace

// --- the working set ---------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterOpen() {
    for (const char* name : {"ESTOQUE_ATUAL", "MEDIA_CONSUMO", "SUGESTAO_COMPRA", "QUANTIDADE"}) {
        Q_Solicitacao_Compra.setDisplayFormatOf(QString::fromLatin1(name), kFormatoQuantidade);
    }
}

// Leaves the working set open and without lines, whatever its state before.
// adicionaMaterialCorrente relies on the opening, b_cancelaClick on the emptying.
void TF_Solicitacao_Compra_Direta::Limpa_Dados() {
    if (!Q_Solicitacao_Compra.isActive()) {
        Q_Solicitacao_Compra.open();
    }
    Q_Solicitacao_Compra.first();
    // The count is taken once because each deletion shortens the set. Read anew in the loop
    // condition, four lines would stop at i = 2 with two lines still there.
    const int linhas = Q_Solicitacao_Compra.recordCount();
    for (int i = 0; i < linhas; ++i) {
        Q_Solicitacao_Compra.deleteRow();
    }
}

// Writes the signed-in user's cost object and employee code into the line being inserted, so it
// has to run between append() and post().
void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterInsert() {
    db::Query funcionario;
    funcionario.setSql(kFuncionarioSql);
    funcionario.param(QStringLiteral("username")).setString(CurrentUser());
    funcionario.open();
    Q_Solicitacao_Compra.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
        .setFloat(funcionario.fieldByName(QStringLiteral("codigo_objeto_custo")).asFloat());
    Q_Solicitacao_Compra.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setFloat(funcionario.fieldByName(QStringLiteral("codigo_funcionario")).asFloat());
}

bool TF_Solicitacao_Compra_Direta::materialBloqueado(double codigoMaterial) {
    db::Query bloqueio;
    bloqueio.setSql(kBloqueioSql);
    bloqueio.param(QStringLiteral("codigo_material")).setFloat(codigoMaterial);
    bloqueio.open();
    return !bloqueio.isEmpty();
}

// Tells whether the material may be bought and how its line starts out. An unset recusa means it
// may; confirmaCompra is filled in either case and matters only to preencheLinha.
TF_Solicitacao_Compra_Direta::LiberacaoDoMaterial
TF_Solicitacao_Compra_Direta::liberacaoCompra(double codigoMaterial) {
    db::Query liberacao;
    liberacao.setSql(kLiberacaoSql);
    liberacao.param(QStringLiteral("material")).setFloat(codigoMaterial);
    liberacao.open();
    LiberacaoDoMaterial resposta;
    resposta.confirmaCompra =
        static_cast<int>(liberacao.fieldByName(QStringLiteral("CONFIRMA_COMPRA")).asInteger());
    // The missing date is tested before the identification's flag, so a material with neither a
    // Data_visto nor a COMPRA flag is reported as NaoLiberado.
    if (liberacao.fieldByName(QStringLiteral("Data_visto")).isNull()) {
        resposta.recusa = MotivoSemLinha::NaoLiberado;
    } else if (liberacao.fieldByName(QStringLiteral("EFETUA_COMPRA")).asInteger() == 0) {
        resposta.recusa = MotivoSemLinha::IdentificacaoSemCompra;
    }
    return resposta;
}

// Fills the appended line from the material list's current row. Q_Numero_Solicitacao must be open
// and the line still in insertion; the caller posts it, or cancels it if anything here throws.
void TF_Solicitacao_Compra_Direta::preencheLinha(int confirmaCompra, double codigoAlmoxarifado) {
    auto campo = [this](const char* name) -> db::Field& {
        return Q_Solicitacao_Compra.fieldByName(QString::fromLatin1(name));
    };
    auto material = [this](const char* name) -> db::Field& {
        return Q_Material.fieldByName(QString::fromLatin1(name));
    };
    // An approval already on the line is kept. Otherwise 0 gives "S" and 1 gives "P", while any
    // other value, such as 2, leaves the field empty.
    if (campo("APROVADO").asString().isEmpty()) {
        if (confirmaCompra == 0) {
            campo("APROVADO").setString(QStringLiteral("S"));
        } else if (confirmaCompra == 1) {
            campo("APROVADO").setString(QStringLiteral("P"));
        }
    }
    // These fields carry the same name in the material list and in the working set, which is what
    // lets one loop copy them. A name added here must exist in both queries.
    for (const char* name : {"CODIGO_MATERIAL", "NOME", "ESTOQUE_ATUAL", "MEDIA_CONSUMO", "SUGESTAO_COMPRA",
                             "CODIGO_UNIDADE_MEDIDA"}) {
        campo(name).setValue(material(name).value());
    }
    // Read once, so that the year of the request and its date agree even when the line is filled
    // around midnight on New Year's Eve.
    const QDate hoje = Clock::today();
    campo("CODIGO_EMPRESA").setFloat(static_cast<double>(CurrentCompany().toLongLong()));
    campo("CODIGO_ALMOXARIFADO").setFloat(codigoAlmoxarifado);
    campo("NUMERO_SOLICITACAO")
        .setFloat(Q_Numero_Solicitacao.fieldByName(QStringLiteral("NUMERO")).asFloat());
    campo("ANO_SOLICITACAO").setFloat(hoje.year());
    campo("CODIGO_EMPENHO").setFloat(0);
    campo("DATA").setDateTime(QDateTime(hoje, QTime(0, 0)));
    // The new line takes over the delivery date the editor is showing. Without a valid date there,
    // the field is left untouched.
    const QDate previsao = detalhe_->previsaoEntregaMostrada();
    if (previsao.isValid()) {
        campo("PREVISAO_ENTREGA").setDateTime(QDateTime(previsao, QTime(0, 0)));
    }
    campo("TIPO").setFloat(1);
    campo("FORMA").setFloat(1);
    campo("PRIORIDADE").setFloat(0);
    // With visualizaSugestaoCompra set, the quantity starts at 0 and the user has to enter it;
    // with it unset, a suggestion of 12.5 becomes a quantity of 12.5. SUGESTAO_COMPRA itself is
    // copied above in both cases.
    const bool ocultaSugestao = configuracao_.visualizaSugestaoCompra;
    campo("QUANTIDADE").setFloat(ocultaSugestao ? 0.0 : material("SUGESTAO_COMPRA").asFloat());
}

void TF_Solicitacao_Compra_Direta::b_adicionaClick() {
    if (const std::optional<MotivoSemLinha> recusa = adicionaMaterialCorrente()) {
        showMessage(MessageKind::Error, mensagemDeRecusa(*recusa), MessageButtons::Ok, {}, this);
        // The message has already been shown, so Abort just ends the action. Code that adds
        // several materials calls adicionaMaterialCorrente instead and gets the reason as a value,
        // without a dialog or an exception.
        throw Abort{};
    }
}

// "&Adiciona" without its messages: the current material's checks, its line and the editor on it. A
// material the checks refuse gets no line, and the reason is returned for the caller to tell.
std::optional<MotivoSemLinha> TF_Solicitacao_Compra_Direta::adicionaMaterialCorrente() {
    // situacao_ is "N" for a line being added and "A" for one being altered (B_AlteraClick). It is
    // set before the checks, so it changes even when the material is refused.
    situacao_ = QStringLiteral("N");
    // Closing and opening runs the query again, so each add reads the number afresh. preencheLinha
    // writes it into the line, and adicionaMarcado later looks the line up by it, so the query
    // must stay open after this method returns.
    Q_Numero_Solicitacao.close();
    Q_Numero_Solicitacao.open();
    const double codigoMaterial = Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    // The block is tested first, so a material that is both blocked and not released is reported
    // as blocked.
    if (materialBloqueado(codigoMaterial)) {
        return MotivoSemLinha::Bloqueado;
    }
    const LiberacaoDoMaterial liberacao = liberacaoCompra(codigoMaterial);
    if (liberacao.recusa) {
        return liberacao.recusa;
    }
    // Read before the line exists, so that a warehouse text that is no number cannot leave a
    // half-filled line without its request number in the working set.
    const double codigoAlmoxarifado = numeroDe(ui.Edit4);
    // append() needs an open set. Lines already collected are kept, since an open set is not
    // cleared here.
    if (!Q_Solicitacao_Compra.isActive()) {
        Limpa_Dados();
    }
    Q_Solicitacao_Compra.append();
    try {
        // The after-insert step runs here rather than from the signal, so that a failure stops the add.
        Q_Solicitacao_CompraAfterInsert();
        preencheLinha(liberacao.confirmaCompra, codigoAlmoxarifado);
        Q_Solicitacao_Compra.post();
    } catch (...) {
        // Takes the unfinished line out of the working set, then passes the original error on to
        // the caller.
        Q_Solicitacao_Compra.cancel();
        throw;
    }
    // The editor opens on a line that is already posted. The nullopt below therefore says that the
    // checks passed and the line was made, not that the user kept it; adicionaMarcado checks for
    // that with linhaNoConjunto.
    mostraDetalhe(*detalhe_);
    ui.cxGrid1->setFocus();
    return std::nullopt;
}

void TF_Solicitacao_Compra_Direta::B_AlteraClick() {
    // The editor works on a line that is there, never on an empty working set.
    if (!Q_Solicitacao_Compra.isActive() || Q_Solicitacao_Compra.currentRow() < 0) {
        return;
    }
    situacao_ = QStringLiteral("A");
    mostraDetalhe(*detalhe_);
}

void TF_Solicitacao_Compra_Direta::b_removeClick() {
    if (!Q_Solicitacao_Compra.isActive() || Q_Solicitacao_Compra.isEmpty()) {
        return;
    }
    // Year and number are read while the cursor is still on the line, because after deleteRow()
    // the fields belong to another row or to none.
    const double numero = Q_Solicitacao_Compra.fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).asFloat();
    const double ano = Q_Solicitacao_Compra.fieldByName(QStringLiteral("ANO_SOLICITACAO")).asFloat();
    // The rules' removal comes first: if it throws, the line stays in the working set and the user
    // still sees it.
    regras_.remove(ano, numero);
    Q_Solicitacao_Compra.deleteRow();
    Q_Solicitacao_Compra.first();
}

void TF_Solicitacao_Compra_Direta::b_selecionaClick() {
    if (!Q_Solicitacao_Compra.isActive()) {
        return;
    }
    // The marks are the grid's own selection: the cursor's walk leaves them as they are.
    Q_Solicitacao_Compra.first();
    while (!Q_Solicitacao_Compra.eof()) {
        Q_Solicitacao_Compra.setSelected(Q_Solicitacao_Compra.currentRow(), true);
        Q_Solicitacao_Compra.next();
    }
}

// Pending changes are dropped first and the remaining lines removed after that, so the working set
// ends open and empty. Closing Q_Material also ends the current material search, and the focus
// goes back to Edit1.
void TF_Solicitacao_Compra_Direta::b_cancelaClick() {
    if (Q_Solicitacao_Compra.isActive()) {
        Q_Solicitacao_Compra.cancelUpdates();
    }
    Limpa_Dados();
    Q_Material.close();
    showMessage(MessageKind::Information,
                QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgCancelada),
                MessageButtons::Ok, {}, this);
    ui.Edit1->setFocus();
}

// --- printouts ----------------------------------------------------------------------------------------

QString TF_Solicitacao_Compra_Direta::listaSolicitacoesSelecionadas() const {
    // Working-set order, each selected line's request number once per line.
    const int numero = Q_Solicitacao_Compra.fieldIndex(QStringLiteral("NUMERO_SOLICITACAO"));
    // Three selected lines with the numbers 101, 101 and 102 give "101,101,102". The repeat does
    // no harm, because the text is used inside an SQL IN list. With nothing selected the result is
    // empty.
    QStringList numeros;
    for (int row = 0; row < Q_Solicitacao_Compra.recordCount(); ++row) {
        if (Q_Solicitacao_Compra.isSelected(row)) {
            numeros << Q_Solicitacao_Compra.displayTextAt(row, numero);
        }
    }
    return numeros.join(QLatin1Char(','));
}

// Gives the display text of one figure for the printed row, or an empty text when the column is
// unknown or no line matches. The first match wins.
QString TF_Solicitacao_Compra_Direta::indicadorResumo(const printing::RowSource& row,
                                                      const QString& figura) const {
    // Each page shows the figures of its own request: the working-set line of that request and year,
    // and for the minimum stock the material's row in the material list.
    const bool doMaterial = figura == QLatin1String("ESTOQUE_MINIMO");
    const db::RecordSet& origem = doMaterial ? static_cast<const db::RecordSet&>(Q_Material)
                                             : static_cast<const db::RecordSet&>(Q_Solicitacao_Compra);
    const QStringList chaves =
        doMaterial ? QStringList{QStringLiteral("CODIGO_MATERIAL")}
                   : QStringList{QStringLiteral("NUMERO_SOLICITACAO"), QStringLiteral("ANO_SOLICITACAO")};
    const int coluna = origem.fieldIndex(figura);
    for (int linha = 0; coluna >= 0 && linha < origem.recordCount(); ++linha) {
        // All keys must agree: request 15 of one year does not take the figures of request 15 of
        // another. A null key in the printed row never matches; read as a number it would be 0 and
        // could hit a line whose key is 0.
        const bool mesmaLinha = std::all_of(chaves.begin(), chaves.end(), [&](const QString& chave) {
            const int c = origem.fieldIndex(chave);
            const QVariant valor = row.value(chave);
            return c >= 0 && !valor.isNull() && origem.valueAt(linha, c).toDouble() == valor.toDouble();
        });
        if (mesmaLinha) {
            return origem.displayTextAt(linha, coluna);
        }
    }
    return {};
}

void TF_Solicitacao_Compra_Direta::b_imprimeClick() {
    // An empty selection has to be refused here, since the condition built below would read "IN
    // ()", which is not valid SQL.
    if (Q_Solicitacao_Compra.selectedRows().isEmpty()) {
        refuseField(ui.DBGrid2, QCoreApplication::translate("TF_Solicitacao_Compra_Direta",
                                                            "É necessário selecionar as solicitações !"));
    }
    const QString lista = listaSolicitacoesSelecionadas();
    TF_Relatorio_Solicitacao_Compra relatorio;
    // The report's SQL is saved before the condition is appended and put back on later printings.
    // Saved afterwards, it would carry the first selection into every later report.
    if (!textoBaseResumo_.isEmpty()) {
        relatorio.Q_Relatorio.setSql(textoBaseResumo_);
    } else {
        textoBaseResumo_ = relatorio.Q_Relatorio.sql();
    }
    // The + binds tighter than <<, so the whole condition is added as one line, for example "AND
    // NUMERO_SOLICITACAO IN (101,102)". It starts with AND, so the base text must end inside its
    // WHERE clause.
    relatorio.Q_Relatorio.sql() << QStringLiteral("AND NUMERO_SOLICITACAO IN (") + lista + QLatin1Char(')');
    relatorio.Q_Relatorio.open();
    relatorio.indicador = [this](const printing::RowSource& row, const QString& figura) {
        return indicadorResumo(row, figura);
    };
    mostraRelatorio(relatorio);
}

void TF_Solicitacao_Compra_Direta::b_imprime_solicitacaoClick() {
    TF_Rel_Solicitacao_Material_Compra filtro(this);
    filtro.exec();
}

} // namespace qalta::purchasing

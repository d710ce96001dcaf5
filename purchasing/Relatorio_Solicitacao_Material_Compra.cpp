/*
 * Lays out the landscape list of purchase requests: column titles, a line per request, a group per
 * requester that starts a new page and ends with its total, and a grand total at the end.
 * colunas() drives both the titles and the detail fields, so a column is moved or added in one
 * place; the delivery term is the exception, with its title placed by hand. The rows come through
 * linhas_ from the record set the caller passes in, and nothing here opens, filters or sorts it.
 */
#include "purchasing/Relatorio_Solicitacao_Material_Compra.h"

namespace qalta::purchasing {

namespace {

using printing::Align;
using printing::FontSpec;

const FontSpec kTexto{QStringLiteral("Arial"), 8, false, false};
const FontSpec kRotuloSolicitante{QStringLiteral("Arial"), 10, true, false};
const FontSpec kNomeSolicitante{QStringLiteral("Arial"), 9, true, false};
const FontSpec kTotal{QStringLiteral("Arial"), 9, false, true};
const FontSpec kTotalGeral{QStringLiteral("Arial"), 9, true, true};

constexpr double kAlturaTexto = 4.2;
constexpr double kTopoTitulos = 4.2;
constexpr double kTopoDetalhe = 0.5;

// Takes both edges instead of a width, as the columns are measured that way: entre(29.4, 46.6,
// 4.2) is 17.2 wide.
QRectF entre(double left, double right, double top) {
    return {left, top, right - left, kAlturaTexto};
}

// The width of 20 is just a start: every element placed with it is also sized(), so its text
// decides the final width. Use entre() where the width must hold.
QRectF em(double left, double top) {
    return {left, top, 20, kAlturaTexto};
}

// Title and field keep separate edges, because a heading need not line up exactly with its values.
// A null title means the table supplies no heading, and an empty mask means the value has no
// format of its own.
struct Coluna {
    const char* titulo; // source text, translated where printed
    double tituloEsquerda;
    double tituloDireita; // 0: left-aligned at tituloEsquerda, the width following the text
    QString campo;
    double campoEsquerda;
    double campoDireita;
    Align alinhamento;
    QString mascara;
};

// Built once, at the first call, and shared by every report after that. It therefore holds the
// source texts and not their translations, so each new report can pick up the language then in
// use.
const QList<Coluna>& colunas() {
    static const QList<Coluna> lista{
        {QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Material_Compra", "Empresa"),
         0.0,
         0,
         QStringLiteral("CODIGO_EMPRESA"),
         0.0,
         10.8,
         Align::Right,
         {}},
        // The request's day: a request stored with a time does not fit the column with it.
        {QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Material_Compra", "Data"), 15.6, 0,
         QStringLiteral("DATA"), 12.2, 28.3, Align::Center, QStringLiteral("dd/mm/yyyy")},
        {QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Material_Compra", "Solicitação"),
         29.4,
         46.6,
         QStringLiteral("NUMERO_SOLICITACAO"),
         29.6,
         46.8,
         Align::Right,
         {}},
        {QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Material_Compra", "Código"),
         48.9,
         59.7,
         QStringLiteral("CODIGO_MATERIAL"),
         48.2,
         61.4,
         Align::Right,
         {}},
        {QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Material_Compra", "Material"),
         63.5,
         0,
         QStringLiteral("MATERIAL"),
         63.0,
         218.0,
         Align::Left,
         {}},
        {QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Material_Compra", "Qtde."),
         219.1,
         234.2,
         QStringLiteral("QUANTIDADE"),
         219.6,
         234.4,
         Align::Right,
         {}},
        {QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Material_Compra", "Valor"), 238.7, 252.7,
         QStringLiteral("VALOR_UNITARIO"), 236.3, 253.2, Align::Right, QStringLiteral("###,##0.00")},
        {nullptr, 0, 0, QStringLiteral("PRAZO_ENTREGA"), 256.1, 275.2, Align::Left, {}},
    };
    return lista;
}

} // namespace

TF_Relatorio_Solicitacao_Material_Compra::TF_Relatorio_Solicitacao_Material_Compra(
    db::RecordSet& Q_Solicitacao, LogoProvider logo)
    : TF_Relatorio_Default(std::move(logo)), linhas_(Q_Solicitacao) {
    // Goes before the bands are built: they read printableWidth() for their rules and for the
    // delivery title, so the page must already have its final width.
    setLandscape();
    setTitle(tr("Solicitações de Compra "));
    setSource(&linhas_);
    montaCabecalhoColunas();
    montaGrupo();
    montaDetalhe();
    montaResumo();
}

void TF_Relatorio_Solicitacao_Material_Compra::montaCabecalhoColunas() {
    columnHeader.name = QStringLiteral("QRBand3");
    columnHeader.height = 11.1;
    for (const Coluna& c : colunas()) {
        // PRAZO_ENTREGA is the column without a title here; its two-line heading is added after
        // the loop.
        if (c.titulo == nullptr) {
            continue;
        }
        const QString titulo = tr(c.titulo);
        // Código, with edges 48.9 and 59.7, is set right-aligned between them; Empresa has 0 as
        // its right edge, so it starts at 0.0 and grows with its text.
        if (c.tituloDireita > 0) {
            columnHeader.add(printing::label(entre(c.tituloEsquerda, c.tituloDireita, kTopoTitulos), titulo,
                                             kTexto, Align::Right));
        } else {
            columnHeader.add(printing::label(em(c.tituloEsquerda, kTopoTitulos), titulo, kTexto)).sized();
        }
    }
    // The delivery title stands on two lines from the band's top.
    columnHeader
        .add(printing::label(QRectF(259.8, 0, printableWidth() - 259.8, 2 * kAlturaTexto),
                             tr("Prazo de\nEntrega"), kTexto))
        .wrapping(false);
    // Clear of the titles: the single-line ones run from 4.2 to 8.4, and the two-line one also
    // ends at 2 * 4.2 = 8.4.
    columnHeader.add(printing::hline(0, 9.5, printableWidth(), printing::LineStyle::Dotted));
}

void TF_Relatorio_Solicitacao_Material_Compra::montaGrupo() {
    printing::Group grupo;
    grupo.name = QStringLiteral("QRGroup1");
    // A group lasts while this value stays the same from row to row, so the rows should arrive
    // ordered by requester; otherwise one person would get several pages and several partial
    // totals.
    grupo.expression = printing::fieldExpression(QStringLiteral("Q_Solicitacao.SOLICITANTE"));
    grupo.newPage = true;

    grupo.header.name = QStringLiteral("QRGroup1");
    grupo.header.height = 8.5;
    grupo.header.add(printing::label(em(1.1, 1.0), tr("Solicitante:"), kRotuloSolicitante)).sized();
    grupo.header.add(printing::field(em(23.0, 1.2), QStringLiteral("SOLICITANTE"), kNomeSolicitante)).sized();
    grupo.header.add(printing::hline(0, 6.3, printableWidth()));

    grupo.footer.name = QStringLiteral("QRBand5");
    grupo.footer.height = 4.8;
    grupo.footer.background = QColor(223, 223, 223);
    grupo.footer.add(printing::label(em(0.0, 0.3), tr("Total"), kTotal)).sized();
    // Adds up the Valor column for the requester. The right edge, 253.3, matches that of the
    // column's values at 253.2, so the total stands under them.
    grupo.footer.add(printing::sum(entre(221.5, 253.3, 0.3), QStringLiteral("VALOR_UNITARIO"),
                                   QStringLiteral("#,###,###,##0.00"), kTotal, Align::Right));
    // Drawn at the band's lower edge, so the height must be set before this line.
    grupo.footer.add(printing::hline(0, grupo.footer.height, printableWidth()));
    groups.push_back(std::move(grupo));
}

void TF_Relatorio_Solicitacao_Material_Compra::montaDetalhe() {
    detail.name = QStringLiteral("QRBand1");
    detail.height = 5.3;
    // Unlike the titles, this loop skips nothing: the delivery term prints here like the other
    // fields.
    for (const Coluna& c : colunas()) {
        detail
            .add(printing::field(entre(c.campoEsquerda, c.campoDireita, kTopoDetalhe), c.campo, kTexto,
                                 c.alinhamento))
            .masked(c.mascara);
    }
}

void TF_Relatorio_Solicitacao_Material_Compra::montaResumo() {
    summary.name = QStringLiteral("SummaryBand1");
    summary.height = 5.0;
    summary.background = QColor(192, 192, 192);
    summary.add(printing::label(em(0.3, 0.4), tr("TOTAL GERAL"), kTotalGeral)).sized();
    // The same column over the whole report. The box is 47.4 wide against 31.8 for a requester's
    // total, leaving room for a longer number in bold, and ends at the same edge as the values.
    summary.add(printing::sum(entre(205.8, 253.2, 0.4), QStringLiteral("VALOR_UNITARIO"),
                              QStringLiteral("#,###,###,##0.00;;0"), kTotalGeral, Align::Right));
}

} // namespace qalta::purchasing

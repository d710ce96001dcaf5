/*
 * Builds the printed consumption history entirely in the constructor: a header with the material,
 * filter, chart and column titles, a detail line per row of `meses`, and a closing block with the
 * purchase suggestion. The texts and the chart are placed as they stand at construction, while the
 * monthly figures are read by field name through fonte_ when the rows print. Titles and figures
 * both walk kColunas, so a column's heading and its numbers share one right edge.
 */
#include "purchasing/Relatorio_Historico_Consumo.h"

#include <utility>

namespace qalta::purchasing {

using printing::Align;
using printing::FontSpec;

namespace {

const FontSpec kTexto{QStringLiteral("Arial"), 9, false, false};
const FontSpec kTitulo{QStringLiteral("Arial"), 9, true, false};
const QString kFormatoQuantidade = QStringLiteral("###,##0.00");
constexpr double kLinha = 4.4;
constexpr double kAlturaGrafico = 88;

// A figure's column: where it ends (its numbers stand to the right), its field and its title.
struct Coluna {
    double direita;
    const char* field;
    const char* titulo;
};

// The titles are only marked for translation here; tr() looks them up when the header is built, so
// the context string must stay equal to the one declared in the class.
const Coluna kColunas[] = {
    {70, "ENTRADAS", QT_TRANSLATE_NOOP("RelatorioHistoricoConsumo", "Entradas")},
    {110, "SAIDAS", QT_TRANSLATE_NOOP("RelatorioHistoricoConsumo", "Saídas")},
    {150, "MEDIA_TRIMESTRE", QT_TRANSLATE_NOOP("RelatorioHistoricoConsumo", "Média Trimestral")},
    {190, "ESTOQUE_FINAL", QT_TRANSLATE_NOOP("RelatorioHistoricoConsumo", "Estoque no Fim do Mês")},
};
// The right edges stand 40 apart, so a width of 38 leaves a gap of 2 between columns. The first
// one starts at 70 - 38 = 32, just clear of the month, which ends at 30.
constexpr double kLarguraColuna = 38;

} // namespace

RelatorioHistoricoConsumo::RelatorioHistoricoConsumo(db::RecordSet& meses, const QImage& grafico,
                                                     const TextosHistorico& textos, LogoProvider logo)
    : TF_Relatorio_Default(std::move(logo)), fonte_(meses) {
    setTitle(tr("Histórico de consumo"));
    setSource(&fonte_);
    montaCabecalho(grafico, textos);
    montaDetalhe();
    montaResumo(textos);
}

// Static because the constructor takes the finished image: the caller can ask for the size before
// a report exists and draw the chart in the 190 to 88 ratio of the box it will fill.
QSizeF RelatorioHistoricoConsumo::tamanhoGrafico() {
    return {190, kAlturaGrafico};
}

// Once, before the first month: one group over the whole report.
void RelatorioHistoricoConsumo::montaCabecalho(const QImage& grafico, const TextosHistorico& textos) {
    using namespace printing;
    Group material;
    material.name = QStringLiteral("Material");
    // A constant key never changes between rows, so no month can start a second group and repeat
    // the chart.
    material.expression = [](const RowSource&) { return QVariant(1); };
    Band& cabecalho = material.header;
    cabecalho.name = QStringLiteral("Cabecalho");
    const double largura = printableWidth();
    cabecalho
        .add(label(QRectF(0, 1, largura, 5), textos.material, FontSpec{QStringLiteral("Arial"), 11, true}))
        .named(QStringLiteral("Material"));
    cabecalho.add(label(QRectF(0, 6.5, largura, kLinha), textos.filtro, kTexto))
        .named(QStringLiteral("Filtro"));
    const double topoGrafico = 12;
    cabecalho.add(image(QRectF(QPointF(0, topoGrafico), tamanhoGrafico()), grafico, ImageMode::Stretch))
        .named(QStringLiteral("Grafico"));
    // Everything below the chart follows from its height: 12 + 88 + 2 puts the titles at 102,
    // their rule at 106.9 and the band's end at 107.9.
    const double topoTitulos = topoGrafico + kAlturaGrafico + 2;
    cabecalho.add(label(QRectF(0, topoTitulos, 30, kLinha), tr("Mês"), kTitulo))
        .named(QStringLiteral("TituloMes"));
    for (const Coluna& coluna : kColunas) {
        cabecalho
            .add(label(QRectF(coluna.direita - kLarguraColuna, topoTitulos, kLarguraColuna, kLinha),
                       tr(coluna.titulo), kTitulo, Align::Right))
            .named(QStringLiteral("Titulo_") + QString::fromLatin1(coluna.field));
    }
    cabecalho.add(hline(0, topoTitulos + kLinha + 0.5, largura)).named(QStringLiteral("LinhaTitulos"));
    cabecalho.height = topoTitulos + kLinha + 1.5;
    // Moved last, since `cabecalho` refers to the header inside `material`.
    groups.push_back(std::move(material));
}

void RelatorioHistoricoConsumo::montaDetalhe() {
    using namespace printing;
    detail.name = QStringLiteral("Meses");
    detail.height = kLinha;
    detail.add(field(QRectF(0, 0, 30, kLinha), QStringLiteral("MES"), kTexto)).named(QStringLiteral("MES"));
    for (const Coluna& coluna : kColunas) {
        const QString nome = QString::fromLatin1(coluna.field);
        detail
            .add(field(QRectF(coluna.direita - kLarguraColuna, 0, kLarguraColuna, kLinha), nome, kTexto,
                       Align::Right))
            .masked(kFormatoQuantidade)
            .named(nome);
    }
}

void RelatorioHistoricoConsumo::montaResumo(const TextosHistorico& textos) {
    using namespace printing;
    summary.name = QStringLiteral("Sugestao");
    const double largura = printableWidth();
    summary.add(hline(0, 0.5, largura)).named(QStringLiteral("LinhaSugestao"));
    summary.add(label(QRectF(0, 2, largura, kLinha), tr("Sugestão de compra atual"), kTitulo))
        .named(QStringLiteral("TituloSugestao"));
    summary.add(label(QRectF(0, 2 + kLinha + 0.5, largura, kLinha), textos.sugestao, kTexto))
        .named(QStringLiteral("TextoSugestao"))
        .wrapping(true);
    // 11.8 in all: the title starts at 2 and the first line of the suggestion runs from 6.9 to
    // 11.3.
    summary.height = 2 + 2 * kLinha + 1;
}

} // namespace qalta::purchasing

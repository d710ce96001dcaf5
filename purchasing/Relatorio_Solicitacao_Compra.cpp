/*
 * Prints purchase requests one to a page: Q_Relatorio reads the history view joined to the
 * company, pipeline_ hands its rows to the report, and a single tall detail band holds the whole
 * page. Most elements show a field of the current row, while the three months' consumption and the
 * four stock figures are expressions worked out as that row prints, the latter through
 * `indicador`. The constructor sets the statement and the layout but neither opens the query nor
 * sets `indicador`; both are left to the caller.
 */
#include "purchasing/Relatorio_Solicitacao_Compra.h"

#include <QDateTime>

namespace qalta::purchasing {

using printing::Align;
using printing::FontSpec;
using printing::LineStyle;

namespace {

// The text ends inside the WHERE clause, so a filter can follow as one more AND line. RAZAO_SOCIAL
// is put together from code and name; TO_CHAR keeps a place for the sign, so company 7 reads "(
// 07) " and then its name. The inner join drops requests whose company is not in EMPRESA.
const QStringList kRelatorioSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ V.*, '('||TO_CHAR(E.CODIGO_EMPRESA,'09')||') '||E.RAZAO_SOCIAL "
                   "RAZAO_SOCIAL"),
    QStringLiteral("FROM QALTA_MAT.V_HISTORICO_CONSUMO_COMPRA V, QALTA_FIS.EMPRESA E"),
    QStringLiteral("WHERE V.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
};

const QString kDateMask = QStringLiteral("dd/mm/yyyy");
const QString kQuantityMask = QStringLiteral("#########0.00");

FontSpec font(const char* family, double points, bool bold = false) {
    return FontSpec{QString::fromLatin1(family), points, bold, false};
}

const FontSpec kLabel = font("Verdana", 8, true);
const FontSpec kValue = font("Verdana", 8);
const FontSpec kArial = font("Arial", 8);
const FontSpec kArialBold = font("Arial", 8, true);

// The default height suits the 8-point lines; larger fonts pass a height of their own.
QRectF at(double left, double top, double width, double height = 4.0) {
    return {left, top, width, height};
}

// The months by name, in the report's language (the figures keep their own format).
const char* const kMeses[] = {
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Janeiro"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Fevereiro"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Março"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Abril"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Maio"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Junho"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Julho"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Agosto"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Setembro"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Outubro"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Novembro"),
    QT_TRANSLATE_NOOP("TF_Relatorio_Solicitacao_Compra", "Dezembro"),
};

// Needs a valid date, whose month() is 1 to 12, because the table is indexed from 0: October 2026
// takes kMeses[9] and gives "Outubro/2026" when no translation is loaded. The explicit class name
// in tr() supplies the context under which the names were marked.
QString nomeDoMes(const QDate& mes) {
    return TF_Relatorio_Solicitacao_Compra::tr(kMeses[mes.month() - 1]) + QLatin1Char('/') +
           QString::number(mes.year());
}

} // namespace

// pipeline_ is built on Q_Relatorio, so the query must stay declared ahead of it in the class:
// members are constructed in the order of their declaration.
TF_Relatorio_Solicitacao_Compra::TF_Relatorio_Solicitacao_Compra(LogoProvider logo)
    : TF_Relatorio_Default(std::move(logo)), pipeline_(Q_Relatorio) {
    Q_Relatorio.setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio.setSql(kRelatorioSql);
    setTitle(tr("Solicitação de Compras"));
    setSource(&pipeline_);
    montaDetalhe();
}

// Returned by value from a constant, so a caller can add its filter to the copy and start the next
// printout again from the unfiltered text.
QStringList TF_Relatorio_Solicitacao_Compra::textoBase() {
    return kRelatorioSql;
}

// Pairs MES_1 to MES_3 with CONSUMO_MES_1 to CONSUMO_MES_3 and writes a line for each month
// present. Nothing is sorted: the order is that of the numbered fields.
QString TF_Relatorio_Solicitacao_Compra::consumoTrimestre(const printing::RowSource& row) {
    QStringList linhas;
    for (int i = 1; i <= 3; ++i) {
        const QVariant mes = row.value(QStringLiteral("MES_%1").arg(i));
        // A month without a date gives no line at all, not an empty one: with MES_1 null the text
        // has two lines, and with all three null it is empty.
        if (mes.isNull()) {
            continue;
        }
        const QString consumo =
            row.displayText(QStringLiteral("CONSUMO_MES_%1").arg(i), QStringLiteral("###,##0.00"));
        // The time of day is dropped, as only month and year are named.
        linhas << nomeDoMes(mes.toDateTime().date()) + QStringLiteral(": ") + consumo;
    }
    return linhas.join(QLatin1Char('\n'));
}

void TF_Relatorio_Solicitacao_Compra::montaDetalhe() {
    using printing::expression;
    using printing::field;
    using printing::hline;
    using printing::label;
    printing::Band& band = detail;
    band.name = QStringLiteral("DetailBand1");
    // The lowest row starts at 88.9 and is 4.0 high, so it ends at 92.9, inside the band. With
    // forceNewPage each request then begins a page of its own, however much room is left.
    band.height = 93.9;
    band.forceNewPage = true;

    band.add(label(at(2.1, 0.5, 18), tr("Empresa:"), kLabel));
    band.add(field(at(21.7, 0.5, 85, 5), QStringLiteral("RAZAO_SOCIAL"), font("Arial", 10, true))).sized();
    band.add(label(at(110.8, 0.5, 27, 5), tr("Solicitação"), kLabel));
    band.add(field(at(139.2, 0.5, 13.2, 5.5), QStringLiteral("ANO_SOLICITACAO"), font("Arial", 12, true)));
    // The slash is a separate label between two fields, so year and number read as one reference,
    // such as 2026 / 123.
    band.add(label(at(153.5, 0.5, 3.5, 5.5), QStringLiteral("/"), font("Arial", 12, true)));
    band.add(field(at(157.8, 0.5, 31.1, 5.5), QStringLiteral("NUMERO_SOLICITACAO"), font("Arial", 12, true)));
    band.add(hline(0, 6.0, 188.5));

    band.add(label(at(21.4, 6.6, 11.5), tr("Data:"), kLabel));
    band.add(field(at(33.3, 6.6, 32.8), QStringLiteral("DATA"), kValue)).masked(kDateMask);
    band.add(label(at(73.0, 6.6, 49), tr("Data de Necessidade:"), kLabel));
    band.add(field(at(122.8, 6.6, 21.2), QStringLiteral("PREVISAO_ENTREGA"), kValue)).masked(kDateMask);
    band.add(label(at(8.2, 12.0, 24.5), tr("Quantidade:"), kLabel));
    // Right-aligned to end at 50.5, so the number stands next to its unit, which starts at 51.3.
    band.add(field(at(33.3, 12.0, 17.2), QStringLiteral("QUANTIDADE"), kValue, Align::Right))
        .masked(kQuantityMask);
    band.add(field(at(51.3, 12.0, 12), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), kValue));
    band.add(label(at(10.3, 17.2, 22.5), tr("Solicitante:"), kLabel));
    band.add(field(at(33.3, 17.2, 83.1), QStringLiteral("SOLICITANTE"), kValue));
    band.add(label(at(14.8, 22.8, 18), tr("Material:"), kLabel));
    band.add(field(at(33.4, 22.8, 20.2), QStringLiteral("CODIGO_MATERIAL"), kValue));
    // A long name may wrap: the next row starts at 35.5, which leaves 12.7, enough for three lines
    // of 4.0.
    band.add(field(at(54.2, 22.8, 134.9), QStringLiteral("MATERIAL"), kValue)).wrapping(true);
    band.add(label(at(16.4, 35.5, 16.5), tr("Família:"), kLabel));
    band.add(field(at(33.3, 35.5, 150), QStringLiteral("FAMILIA"), kValue));
    band.add(label(at(19.1, 40.7, 13.5), tr("Grupo:"), kLabel));
    band.add(field(at(33.3, 40.7, 150), QStringLiteral("GRUPO"), kValue));

    const FontSpec label9 = font("Verdana", 9, true);
    const FontSpec value9 = font("Verdana", 9);
    // The tax labels are given by their edges, right minus left, and aligned right, so the colon
    // stays beside its value whatever the length of the translation.
    band.add(label(QRectF(6.6, 46.0, 32.0 - 6.6, 4.5), tr("ICMS Entrada:"), label9, Align::Right));
    band.add(field(at(33.3, 46.0, 18, 4.5), QStringLiteral("ICMS_ENTRADA"), value9));
    band.add(label(QRectF(52.4, 46.0, 74.1 - 52.4, 4.5), tr("IPI Entrada:"), label9, Align::Right));
    band.add(field(at(75.1, 46.0, 17, 4.5), QStringLiteral("IPI_ENTRADA"), value9));
    band.add(label(QRectF(93.1, 46.0, 114.8 - 93.1, 4.5), tr("ICMS Saída:"), label9, Align::Right));
    band.add(field(at(116.2, 46.0, 18, 4.5), QStringLiteral("ICMS_SAIDA"), value9));
    band.add(label(QRectF(136.0, 46.0, 154.3 - 136.0, 4.5), tr("IPI Saída:"), label9, Align::Right));
    band.add(field(at(155.0, 46.0, 18, 4.5), QStringLiteral("IPI_SAIDA"), value9));

    band.add(label(at(7.7, 51.9, 25), tr("Observação:"), kLabel));
    band.add(field(at(33.3, 51.9, 155.6), QStringLiteral("OBSERVACAO"), kValue))
        .named(QStringLiteral("OBSERVACAO"))
        .wrapping(true);

    band.add(hline(0, 63.5, printableWidth(), LineStyle::Thick));
    band.add(label(at(0, 64.0, 77.8), tr("Consumo nos últimos 3 meses"), kLabel));
    // The box ends at 75.6, just above the figures at 76.2, and its 11.6 are meant for the three
    // lines of consumoTrimestre, which brings its own line breaks.
    band.add(expression(at(78.7, 64.0, 110.8, 11.6), &TF_Relatorio_Solicitacao_Compra::consumoTrimestre,
                        kArial))
        .named(QStringLiteral("QRRichText1"))
        .wrapping(false);

    const FontSpec figureLabel = font("Verdana", 9, true);
    // Makes the expression for one figure. The name is captured by value because the argument is
    // gone by the time the page prints. `indicador` is reached through `this` and tested at that
    // moment, so it can be set after construction, and an unset one prints nothing.
    auto figura = [this](const QString& nome) {
        return [this, nome](const printing::RowSource& row) {
            return indicador ? indicador(row, nome) : QString();
        };
    };
    band.add(label(at(1.1, 76.2, 34, 4.5), tr("Média de Consumo:"), figureLabel));
    band.add(expression(at(36.0, 76.2, 24), figura(QStringLiteral("MEDIA_CONSUMO")), kArial))
        .named(QStringLiteral("MEDIA_CONSUMO"));
    band.add(label(at(61.4, 76.2, 22.3, 4.5), tr("Est. Mínimo:"), figureLabel));
    band.add(expression(at(83.9, 76.2, 24), figura(QStringLiteral("ESTOQUE_MINIMO")), kArial))
        .named(QStringLiteral("ESTOQUE_MINIMO"));
    band.add(label(at(109.0, 76.2, 23.5, 4.5), tr("Qtd Estoque:"), figureLabel));
    band.add(expression(at(132.6, 76.2, 24), figura(QStringLiteral("ESTOQUE_ATUAL")), kArial))
        .named(QStringLiteral("ESTOQUE_ATUAL"));
    band.add(label(at(158.0, 76.2, 18.5, 4.5), tr("Sugestão:"), figureLabel));
    band.add(expression(at(176.7, 76.2, 13.3), figura(QStringLiteral("SUGESTAO_COMPRA")), kArial))
        .named(QStringLiteral("SUGESTAO_COMPRA"));
    band.add(hline(0, 81.0, printableWidth(), LineStyle::Thick));

    band.add(label(at(1.6, 84.1, 20), tr("Data"), kArialBold));
    band.add(label(at(23.0, 84.1, 17), tr("Material"), kArialBold));
    band.add(label(at(40.5, 84.1, 90), tr("Nome"), kArialBold));
    band.add(label(at(141.3, 84.1, 20), tr("Quantidade"), kArialBold));
    // This closing table has a single line, taken from the same row as the top of the page.
    band.add(field(at(1.6, 88.9, 18), QStringLiteral("DATA"), kArial)).masked(kDateMask);
    band.add(field(at(12.4, 88.9, 22.5), QStringLiteral("CODIGO_MATERIAL"), kArial, Align::Right));
    band.add(field(at(40.2, 88.9, 97.6), QStringLiteral("MATERIAL"), kArial));
    band.add(field(at(140.5, 88.9, 17.7), QStringLiteral("QUANTIDADE"), kArial, Align::Right));
}

} // namespace qalta::purchasing

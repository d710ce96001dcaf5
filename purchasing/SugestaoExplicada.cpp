/*
 * Turns one row of the material query into the hover texts and the pending mark of the grid.
 * data() picks the cell by the field name of its column; for a tooltip figurasSugestao copies the
 * row's figures into a struct and one of the explica functions puts them into a sentence, while
 * the decoration reads a single field. The results are quoted as the query delivered them and not
 * calculated again here, so a changed formula in the SQL needs the matching change in these
 * sentences.
 */
#include "purchasing/SugestaoExplicada.h"

#include "db/DisplayFormat.h"
#include "db/Field.h"

#include <QColor>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace qalta::purchasing {
namespace {

const QChar kMenos(0x2212); // the minus sign, as printed
const QString kMascara = QStringLiteral("###,##0.00");

// A figure as the grid shows it, with a true minus sign.
QString numero(double value) {
    QString text = db::DisplayFormat::formatFloat(value, kMascara);
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, kMenos);
    return text;
}

// Lead time in days: whole days without decimals.
QString dias(double value) {
    return db::DisplayFormat::formatFloat(value, QStringLiteral("###,##0.##"));
}

// A media of 90 and a leadTime of 20 read as 90 × 20 / 30, which is 60. Only the factors are
// printed; the product comes from the query.
QString consumoNoLeadTime(const FigurasSugestao& f) {
    return QCoreApplication::translate("MaterialGridModel", "Média %1 × Lead Time %2 / 30")
        .arg(numero(f.media), dias(f.leadTime));
}

// Empty when nothing is requested, so explicaSugestao can append it in each branch without a test.
// The leading line break belongs to the text and puts the note on its own line.
QString pendente(const FigurasSugestao& f) {
    if (f.solicitado <= 0)
        return {};
    return QCoreApplication::translate("MaterialGridModel",
                                       "\nJá solicitado e pendente: %1 — não descontado da sugestão")
        .arg(numero(f.solicitado));
}

} // namespace

QString explicaConsumoRessuprimentos(const FigurasSugestao& f) {
    // The two-argument arg() fills both places in one pass, so the composed second text is not
    // searched for place markers.
    return QCoreApplication::translate("MaterialGridModel", "Consumo Ressuprimentos %1 = %2")
        .arg(numero(f.consumoRessuprimentos), consumoNoLeadTime(f));
}

QString explicaDisponivel(const FigurasSugestao& f) {
    // With saldo 50, ocPendente 10 and a consumption of 90 × 20 / 30 = 60, the sentence explains a
    // disponivel of 0.
    return QCoreApplication::translate("MaterialGridModel", "Disponível %1 = Saldo %2 + OC pendente %3 %4 %5")
        .arg(numero(f.disponivel), numero(f.saldo), numero(f.ocPendente), QString(kMenos),
             consumoNoLeadTime(f));
}

QString explicaSugestao(const FigurasSugestao& f) {
    // Tested first because a missing minimum is also stored as 0 in minimo: a disponivel of -5
    // would otherwise pass as below a minimum of 0.
    if (f.semMinimo)
        return QCoreApplication::translate("MaterialGridModel", "Sugestão %1: material sem Estoque Mínimo")
                   .arg(numero(f.sugestao)) +
               pendente(f);
    // Strictly below: with minimo 50 and maximo 120, a disponivel of 40 explains a suggestion of
    // 80, while exactly 50 takes the last text.
    if (f.disponivel < f.minimo) {
        return QCoreApplication::translate(
                   "MaterialGridModel",
                   "Sugestão %1 = Máximo %2 %3 Disponível %4 (Disponível abaixo do Mínimo %5)")
                   .arg(numero(f.sugestao), numero(f.maximo), QString(kMenos), numero(f.disponivel),
                        numero(f.minimo)) +
               pendente(f);
    }
    return QCoreApplication::translate("MaterialGridModel",
                                       "Sugestão %1: Disponível %2 não está abaixo do Mínimo %3")
               .arg(numero(f.sugestao), numero(f.disponivel), numero(f.minimo)) +
           pendente(f);
}

namespace {

// A column the query lacks and a cell without a value both give 0, so a caller that must tell them
// from a real zero has to look for itself.
double valorDa(const db::RecordSet& materiais, int row, const QString& field) {
    const int index = materiais.fieldIndex(field);
    if (index < 0)
        return 0;
    const QVariant value = materiais.valueAt(row, index);
    return value.isValid() ? value.toDouble() : 0;
}

} // namespace

FigurasSugestao figurasSugestao(const db::RecordSet& materiais, int row) {
    const auto valor = [&](const char* field) { return valorDa(materiais, row, QString::fromLatin1(field)); };
    FigurasSugestao f;
    f.saldo = valor("ESTOQUE_ATUAL");
    f.ocPendente = valor("OC_PENDENTE");
    f.media = valor("MEDIA_CONSUMO");
    f.leadTime = valor("LEAD_TIME");
    f.consumoRessuprimentos = valor("CONSUMO_RESSUPRIMENTOS");
    f.disponivel = valor("DISPONIVEL");
    f.minimo = valor("ESTOQUE_MINIMO");
    // valor() has already flattened a missing value to 0, hence the second look at the raw cell.
    // If the column itself is absent, semMinimo stays false.
    const int minimo = materiais.fieldIndex(QStringLiteral("ESTOQUE_MINIMO"));
    f.semMinimo = minimo >= 0 && !materiais.valueAt(row, minimo).isValid();
    f.maximo = valor("ESTOQUE_MAXIMO");
    f.sugestao = valor("SUGESTAO_COMPRA");
    f.solicitado = valor("QUANTIDADE_SOLICITACAO");
    return f;
}

double MaterialGridModel::valor(int row, const QString& field) const {
    return valorDa(*set_, row, field);
}

namespace {

// A small, calm dot: the material has purchase requests still pending.
QPixmap ponto(const QColor& cor) {
    QPixmap dot(8, 8);
    // A new QPixmap has undefined content until it is filled. The circle of 6 pixels at (1, 1)
    // leaves one pixel free on each side for the smoothed edge.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cor);
    painter.drawEllipse(1, 1, 6, 6);
    return dot;
}

// On a selected row the dot is white, as the row's texts are: the style's own tint of a selected icon
// would leave a blue dot on the blue of the selection.
QIcon marcaPendente() {
    QIcon marca(ponto(QColor(0x5b, 0x7d, 0xb1)));
    marca.addPixmap(ponto(Qt::white), QIcon::Selected);
    return marca;
}

} // namespace

QVariant MaterialGridModel::data(const QModelIndex& index, int role) const {
    // The checks on set_ and the row must come before valor() and figurasSugestao, which use the
    // record set without testing it.
    if ((role != Qt::ToolTipRole && role != Qt::DecorationRole) || !index.isValid() || set_ == nullptr ||
        index.row() >= rowCount()) {
        return db::QueryModel::data(index, role);
    }
    // value() gives an empty specification for a column out of range; its field matches none of
    // the names below and the base class answers.
    const QString column = columns().value(index.column()).field;
    if (role == Qt::DecorationRole) {
        if (column == QLatin1String("SUGESTAO_COMPRA") &&
            valor(index.row(), QStringLiteral("QUANTIDADE_SOLICITACAO")) > 0) {
            // Built on first use, when the GUI application that QPixmap needs is running, and then
            // shared by later calls.
            static const QIcon marca = marcaPendente();
            return marca;
        }
        return db::QueryModel::data(index, role);
    }
    if (column == QLatin1String("CONSUMO_RESSUPRIMENTOS"))
        return explicaConsumoRessuprimentos(figurasSugestao(*set_, index.row()));
    if (column == QLatin1String("DISPONIVEL"))
        return explicaDisponivel(figurasSugestao(*set_, index.row()));
    if (column == QLatin1String("SUGESTAO_COMPRA"))
        return explicaSugestao(figurasSugestao(*set_, index.row()));
    return db::QueryModel::data(index, role);
}

} // namespace qalta::purchasing

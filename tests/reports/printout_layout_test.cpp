// The request summary and the material observations printouts laid out from in-memory rows: growing
// texts move only what they would overlap, the fonts are the layout's own, and a long observation keeps
// every glyph it prints inside its box on the screen and in the PDF.

#include "db/DataSet.h"
#include "printing/DataRowSource.h"
#include "printing/PdfProbe.h"
#include "printing/ReportDocument.h"
#include "purchasing/Relatorio_Observacao_Material.h"
#include "purchasing/Relatorio_Solicitacao_Compra.h"
#include "support/Language.h"

#include <gtest/gtest.h>

using namespace qalta;
using printing::PlacedItem;
using printing::ReportDocument;

namespace {

// Given to the printouts as their logo source, so these layouts need no image.
std::optional<QImage> noLogo() {
    return std::nullopt;
}

// Finds an item of the first page by its whole text. Wrapped lines are joined with single spaces,
// so a text broken at its spaces is found by its unbroken form. The first match wins and nullptr
// means none. The result points into the page's items, so use it only while the document lives.
const PlacedItem* placed(ReportDocument& document, const QString& text) {
    for (const PlacedItem& item : document.page(0).items) {
        if (item.lines.join(u' ') == text) {
            return &item;
        }
    }
    return nullptr;
}

// One row of the request history view with the given material name and observation.
class SummaryRow {
public:
    // Builds the row in memory: the set is opened, a record appended, its fields filled and then
    // posted. Dates, quantities, taxes and the monthly consumption are left without a value, so
    // the tests must not look for them.
    SummaryRow(const QString& material, const QString& observacao)
        : set_({{u"RAZAO_SOCIAL"_qs, db::FieldType::String, 80},
                {u"ANO_SOLICITACAO"_qs, db::FieldType::Float, 0},
                {u"NUMERO_SOLICITACAO"_qs, db::FieldType::Float, 0},
                {u"CODIGO_MATERIAL"_qs, db::FieldType::Float, 0},
                {u"MATERIAL"_qs, db::FieldType::String, 400},
                {u"FAMILIA"_qs, db::FieldType::String, 60},
                {u"GRUPO"_qs, db::FieldType::String, 60},
                {u"OBSERVACAO"_qs, db::FieldType::Memo, 0},
                {u"DATA"_qs, db::FieldType::DateTime, 0},
                {u"PREVISAO_ENTREGA"_qs, db::FieldType::DateTime, 0},
                {u"QUANTIDADE"_qs, db::FieldType::Float, 0},
                {u"CODIGO_UNIDADE_MEDIDA"_qs, db::FieldType::String, 3},
                {u"SOLICITANTE"_qs, db::FieldType::String, 60},
                {u"ICMS_ENTRADA"_qs, db::FieldType::Float, 0},
                {u"IPI_ENTRADA"_qs, db::FieldType::Float, 0},
                {u"ICMS_SAIDA"_qs, db::FieldType::Float, 0},
                {u"IPI_SAIDA"_qs, db::FieldType::Float, 0},
                {u"MES_1"_qs, db::FieldType::DateTime, 0},
                {u"MES_2"_qs, db::FieldType::DateTime, 0},
                {u"MES_3"_qs, db::FieldType::DateTime, 0},
                {u"CONSUMO_MES_1"_qs, db::FieldType::Float, 0},
                {u"CONSUMO_MES_2"_qs, db::FieldType::Float, 0},
                {u"CONSUMO_MES_3"_qs, db::FieldType::Float, 0}}),
          source_(set_) {
        set_.open();
        set_.append();
        set_.fieldByName(u"RAZAO_SOCIAL"_qs).setValue(u"( 1) Qalta Indústria"_qs);
        set_.fieldByName(u"ANO_SOLICITACAO"_qs).setValue(2026);
        set_.fieldByName(u"NUMERO_SOLICITACAO"_qs).setValue(900010);
        set_.fieldByName(u"CODIGO_MATERIAL"_qs).setValue(9001);
        set_.fieldByName(u"MATERIAL"_qs).setValue(material);
        set_.fieldByName(u"FAMILIA"_qs).setValue(u"Fixadores"_qs);
        set_.fieldByName(u"GRUPO"_qs).setValue(u"Parafusos"_qs);
        set_.fieldByName(u"OBSERVACAO"_qs).setValue(observacao);
        set_.post();
    }
    printing::RowSource& source() { return source_; }

private:
    // Must stay declared before source_: members are built in declaration order, and source_ takes
    // this set in its constructor.
    db::DataSet set_;
    printing::DataRowSource source_;
};

// One material of the observations printout, with the given observation (none when empty).
class ObservationRow {
public:
    explicit ObservationRow(const QString& observacao = {})
        : set_({{u"CODIGO_MATERIAL"_qs, db::FieldType::Float, 0},
                {u"NOME"_qs, db::FieldType::String, 60},
                {u"OBSERVACAO"_qs, db::FieldType::Memo, 0}}) {
        set_.open();
        set_.append();
        set_.fieldByName(u"CODIGO_MATERIAL"_qs).setValue(9001);
        set_.fieldByName(u"NOME"_qs).setValue(u"Parafuso"_qs);
        // With no text the field is left untouched rather than set to an empty string.
        if (!observacao.isEmpty())
            set_.fieldByName(u"OBSERVACAO"_qs).setValue(observacao);
        set_.post();
    }
    db::DataSet& set() { return set_; }

private:
    db::DataSet set_;
};

} // namespace

TEST(RequestSummaryLayout, AThreeLineMaterialNameLeavesTheRowsBelowInPlace) {
    // 46 characters five times, less the trailing space, make 229, which fits the 400 of the
    // MATERIAL field. The trim matters because placed() compares with lines joined by single
    // spaces, which leave no space at the end.
    const QString material =
        QStringLiteral("Parafuso sextavado com trava de nylon zincado ").repeated(5).trimmed();
    SummaryRow row(material, u"Urgente para a parada"_qs);
    purchasing::TF_Relatorio_Solicitacao_Compra summary(noLogo);
    // The source is set before the document is built from the report, and row must outlive both
    // because it owns the source.
    summary.setSource(&row.source());
    ReportDocument document(summary);
    const PlacedItem* name = placed(document, material);
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->lines.size(), 3) << "the name must wrap to three lines";
    // Item positions are measured from the top of the page in millimetres, so the band starts
    // below the top margin and the page header.
    const double bandTop = summary.margins.top() + summary.pageHeader.height;
    // The three lines end above "Família:" (35.5 mm into the band): nothing below moves.
    ASSERT_LT(name->rect.bottom(), bandTop + 35.5);
    // Offsets of the labels within the band. The 1e-9 tolerance absorbs floating-point rounding
    // only, so any real shift of a label fails.
    for (const auto& [text, top] : {std::pair{u"Família:"_qs, 35.5},
                                    {u"Grupo:"_qs, 40.7},
                                    {u"Observação:"_qs, 51.9},
                                    {u"Consumo nos últimos 3 meses"_qs, 64.0}}) {
        const PlacedItem* item = placed(document, text);
        ASSERT_NE(item, nullptr) << qPrintable(text);
        EXPECT_NEAR(item->rect.top(), bandTop + top, 1e-9) << qPrintable(text);
    }
}

TEST(RequestSummaryLayout, TheObservationPrintsInVerdanaEight) {
    SummaryRow row(u"Parafuso"_qs, u"Urgente para a parada"_qs);
    purchasing::TF_Relatorio_Solicitacao_Compra summary(noLogo);
    summary.setSource(&row.source());
    ReportDocument document(summary);
    // The item is looked up by the observation's own text, so the font checked is that of the
    // value and not of its "Observação:" label.
    const PlacedItem* observacao = placed(document, u"Urgente para a parada"_qs);
    ASSERT_NE(observacao, nullptr);
    EXPECT_EQ(observacao->font.family, u"Verdana"_qs);
    EXPECT_EQ(observacao->font.points, 8);
    EXPECT_FALSE(observacao->font.bold);
}

TEST(ObservationsLayout, ALongObservationKeepsEveryPrintedGlyphInsideItsBox) {
    ObservationRow row(
        u"Conferir a bitola e o passo da rosca antes de liberar o lote para a manutenção; "
        "lubrificado, MMWW inoxidável, trava química obrigatória na montagem final do conjunto"_qs);
    purchasing::RelatorioObservacaoMaterial report(row.set(), noLogo);
    // Carries the line drawn on the screen over to the PDF check at the end. Each resolution
    // overwrites it, so the PDF is compared with the 144 dpi pass.
    QString firstLine;
    for (const double dpi : {96.0, 144.0}) {
        SCOPED_TRACE(dpi);
        ReportDocument document(report);
        std::vector<printing::DrawnText> drawn;
        document.renderPage(0, dpi, &drawn);
        int memoLines = 0;
        for (const printing::DrawnText& line : drawn) {
            // The observation's opening word identifies its first line. A count of 1 therefore
            // also shows that firstLine was filled in this pass.
            if (line.text.startsWith(u"Conferir"_qs)) {
                ++memoLines;
                firstLine = line.text;
                EXPECT_LE(line.extent.right(), line.box.right() + 0.01) << qPrintable(line.text);
            }
        }
        EXPECT_EQ(memoLines, 1) << "the fixed box prints its first line only";
    }
    printing::test::PdfProbe probe;
    ASSERT_EQ(probe.render(report).pages, 1);
    // Right edge of the observation's box in PDF points: the box starts 11.4 mm after the left
    // margin and is 181.5 mm wide, so the edge lies 192.9 mm, about 546.8 points, past the margin.
    const double boxRight = (report.margins.left() + 11.4 + 181.5) * 72.0 / 25.4;
    QStringList printed;
    bool inMemo = false;
    for (const printing::test::PdfWord& word : printing::test::PdfProbe::words(probe.path())) {
        // Once the opening word is met, this takes as many words as the screen line had, one more
        // than its spaces: "Conferir a bitola" has two spaces and gives three words. Words after
        // that are ignored.
        inMemo = inMemo || word.text == u"Conferir"_qs;
        if (inMemo && printed.size() < firstLine.count(u' ') + 1) {
            printed << word.text;
            EXPECT_LE(word.box.right(), boxRight + 0.3) << qPrintable(word.text) << " is cut by the box";
        }
    }
    // The PDF must break the line at the same word as the screen. If the opening word never
    // appears, the list is empty and this fails too.
    EXPECT_EQ(printed.join(u' '), firstLine);
}

TEST(TranslatedPrintouts, EveryTextOfTheSummaryAndTheObservationsFitsItsBox) {
    // Both rows are shared by the two languages, since only the printouts' own texts are
    // translated, not the data.
    SummaryRow row(u"Parafuso"_qs, u"Urgente"_qs);
    ObservationRow material;
    const struct {
        const char* code;
        QString summaryTitle;
        QString observationsTitle;
    } cases[] = {{"es", u"Solicitud de Compra"_qs, u"Observación de Material"_qs},
                 {"en", u"Purchase Request"_qs, u"Material Notes"_qs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        qalta::test::Language language(QString::fromLatin1(c.code));
        // Built after the language is installed, as a print is.
        purchasing::TF_Relatorio_Solicitacao_Compra summary(noLogo);
        summary.setSource(&row.source());
        purchasing::RelatorioObservacaoMaterial observations(material.set(), noLogo);
        // The casts give both elements the same pointer type, which the braced list needs for its
        // type to be deduced.
        for (printing::Report* report :
             {static_cast<printing::Report*>(&summary), static_cast<printing::Report*>(&observations)}) {
            ReportDocument document(*report);
            std::vector<printing::DrawnText> drawn;
            document.renderPage(0, 96.0, &drawn);
            QStringList texts;
            for (const printing::DrawnText& line : drawn) {
                texts << line.text;
                // Texts without a box have no edges to compare with and are checked by content
                // only.
                if (!line.box.isEmpty()) {
                    EXPECT_GE(line.extent.left(), line.box.left() - 0.01) << qPrintable(line.text);
                    EXPECT_LE(line.extent.right(), line.box.right() + 0.01) << qPrintable(line.text);
                }
            }
            const QString& title = report == &summary ? c.summaryTitle : c.observationsTitle;
            // The list is searched for a whole drawn line, so a title that wraps or is cut short
            // fails even when it stays inside its box.
            EXPECT_TRUE(texts.contains(title)) << qPrintable(texts.join(u" | "));
        }
    }
}

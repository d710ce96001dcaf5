// The marked materials added in one pass, as a storekeeper at a desk does it: materials marked with
// Ctrl+click and Shift+click or "Marcar com sugestão" from the grid's menu, then "Adicionar marcados"
// from that menu or its keys; the real line editor opens modally for each material in turn and the user
// types and saves in it, or leaves it. These tests run offscreen and on a real X server with a window
// manager.
#include "ConsoleFixture.h"
#include "e2e/UserRobot.h"
#include "support/Language.h"
#include "support/PurchasingForms.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <ostream>

// Failures show texts, not bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

using namespace qalta;
using qalta::purchasing::TF_Detalhe_Solicitacao_Direta;

namespace qalta::test {
namespace {

const QString kEditor = QStringLiteral("F_Detalhe_Solicitacao_Direta");

class MarkedTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The real editor, modal, as the console shows it.
        console->mostraDetalhe = [](TF_Detalhe_Solicitacao_Direta& editor) { editor.exec(); };
        // The lines take warehouse 90 of company 1; the list is family 90's, sorted by code.
        UserRobot::type(console.get(), QStringLiteral("Edit4"), QStringLiteral("90"));
        UserRobot::type(console.get(), QStringLiteral("Edit2"), QStringLiteral("90"));
        UserRobot::click(console.get(), QStringLiteral("b_executa"));
        QHeaderView* titles = grid()->horizontalHeader();
        QTest::mouseClick(
            titles->viewport(), Qt::LeftButton, {},
            {titles->sectionViewportPosition(0) + titles->sectionSize(0) / 2, titles->height() * 3 / 4});
        ASSERT_EQ(shownCodes().mid(0, 3), (QStringList{"9001", "9002", "9003"}));
        messages.clear();
    }

    QTableView* grid() { return PART(console, cxGrid1); }
    QAction* item(const char* name) { return &child<QAction>(console, name); }

    // A click on a material's row, with Ctrl or Shift held as asked.
    void clickMaterial(int codigo, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QModelIndex cell = materialCell(codigo, "NOME");
        grid()->scrollTo(cell);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, grid()->visualRect(cell).center());
    }

    // A right click on a material's row as the window system delivers it; returns the menu that opened.
    QMenu* menuOver(int codigo) {
        const QModelIndex cell = materialCell(codigo, "NOME");
        const QPoint at = grid()->visualRect(cell).center();
        QWidget* viewport = grid()->viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
        return menu;
    }
    void choose(QMenu* menu, QAction* action) {
        ASSERT_TRUE(menu->actions().contains(action)) << action->text().toStdString();
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // The marked materials' codes in the order the grid shows them.
    QStringList markedCodes() {
        QModelIndexList rows = grid()->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList codes;
        for (const QModelIndex& row : rows) {
            codes << row.data(Qt::UserRole).toString();
        }
        return codes;
    }
    int currentMaterial() {
        return static_cast<int>(child<purchasing::ConsultaMaterial>(console, "Q_Material")
                                    .fieldByName("CODIGO_MATERIAL")
                                    .asInteger());
    }

    // The user in the next editor: what it shows is noted, then `hands` act in it.
    void inNextEditor(std::function<void(QWidget*)> hands) {
        editorHands.push_back(std::move(hands));
        if (editorHands.size() == 1) {
            playNextEditor();
        }
    }
    // The editors of a pass open one after another without the test's code in between: each is
    // expected only once the one before has closed, so that its step never starts in that one.
    void playNextEditor() {
        robot.when(kEditor, [this](QWidget* editor) {
            editorMaterials << child<QLineEdit>(*editor, "DBEdit2").text();
            editorHands.front()(editor);
            editorHands.pop_front();
            if (!editorHands.empty()) {
                playNextEditor();
            }
        });
    }
    void typesAndSaves(const QString& quantity) {
        inNextEditor([quantity](QWidget* editor) {
            UserRobot::typeInto(editor, QStringLiteral("DBEdit3"), quantity);
            UserRobot::click(editor, QStringLiteral("b_grava"));
        });
    }
    // "&Sair", and the question that follows answered: Yes skips the material, No stops the pass.
    void leaves(MessageAnswer answer) {
        inNextEditor([this, answer](QWidget* editor) {
            messages.answer(answer);
            UserRobot::click(editor, QStringLiteral("B_Sair"));
        });
    }
    void waitForTheUser() {
        const bool finished = QTest::qWaitFor([this] { return robot.finished(); }, 60000);
        if (!finished) {
            robot.forget();
        }
        ASSERT_TRUE(finished) << messages.texts().join('|').toStdString();
        EXPECT_FALSE(console->detalhe().isVisible());
    }

    QStringList workingSet() {
        auto& lines = child<db::DataSet>(console, "Q_Solicitacao_Compra");
        QStringList result;
        for (int row = 0; row < lines.recordCount(); ++row) {
            result << QStringLiteral("%1:%2").arg(
                lines.valueAt(row, lines.fieldIndex("CODIGO_MATERIAL")).toString(),
                lines.valueAt(row, lines.fieldIndex("QUANTIDADE")).toString());
        }
        return result;
    }
    std::string stored() {
        return scalar("SELECT coalesce(string_agg(codigo_material || ':' || quantidade::float8, ',' ORDER BY "
                      "codigo_material), '') FROM qalta_mat.solicitacao_compra WHERE codigo_material BETWEEN "
                      "9000 AND 9999");
    }

    UserRobot robot;
    std::deque<std::function<void(QWidget*)>> editorHands;
    QStringList editorMaterials;
};

// Three materials marked with the mouse, the list sorted by code and so in another order than the
// statement's: the two released ones get their lines through the editor, in the grid's order, and the one
// never released is passed over without a message of its own and named in the one at the end.
TEST_F(MarkedTest, AddsTheMarkedInTheGridsOrderAndReportsTheRefusedAtTheEnd) {
    clickMaterial(9001);
    EXPECT_EQ(PART(console, DBMemo1)->toPlainText(), "Última observação do parafuso");
    clickMaterial(9005, Qt::ControlModifier);
    clickMaterial(9007, Qt::ControlModifier);
    EXPECT_EQ(markedCodes(), (QStringList{"9001", "9005", "9007"}));
    // The last click makes its material the current one, whose figures show under the grid.
    EXPECT_EQ(currentMaterial(), 9007);
    EXPECT_EQ(PART(console, DBMemo1)->toPlainText(), "");

    typesAndSaves(QStringLiteral("7"));
    typesAndSaves(QStringLiteral("3"));
    // Every activation of the console switches the period dates off while "Período" is: they stay on
    // when no activation runs between two materials, where it would read the company on the session.
    PART(console, DateEdit1)->setEnabled(true);
    QMenu* menu = menuOver(9005); // a marked row: the marks stay
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions()) {
        items << action->text();
    }
    EXPECT_EQ(items, (QStringList{"Histórico de consumo", "Marcar com sugestão", "Adicionar marcados", "",
                                  "Exportar…", "", "&Salir"}));
    choose(menu, item("AdicionarMarcados1"));
    waitForTheUser();

    EXPECT_EQ(editorMaterials, (QStringList{"9001", "9007"}));
    ASSERT_FALSE(messages.shown().isEmpty());
    EXPECT_EQ(messages.shown().back().kind, MessageKind::Information);
    EXPECT_EQ(messages.shown().back().text, "Linhas adicionadas: 2.\n\nMateriais sem linha:\n"
                                            "9005 - Teste Material Sem Visto: não liberado para compra");
    for (const auto& shown : messages.shown()) {
        EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
    }
    EXPECT_EQ(workingSet(), (QStringList{"9001:7", "9007:3"}));
    EXPECT_EQ(stored(), "9001:7,9007:3");
    EXPECT_EQ(markedCodes(), (QStringList{"9001", "9005", "9007"}));
    EXPECT_TRUE(PART(console, DateEdit1)->isEnabled()) << "the console's activation ran during the pass";
    for (QWidget* button : std::initializer_list<QWidget*>{PART(console, b_adiciona), PART(console, B_Altera),
                                                           PART(console, b_remove), PART(console, b_cancela),
                                                           PART(console, b_imprime)}) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
}

// Started from the keyboard: a material skipped leaves no line and the pass goes on; "stop" ends it there,
// and no editor opens for the material still to come.
TEST_F(MarkedTest, SkipGoesOnAndStopEndsThePassWithNothingMoreAdded) {
    clickMaterial(9001);
    clickMaterial(9003, Qt::ShiftModifier);
    clickMaterial(9007, Qt::ControlModifier);
    ASSERT_EQ(markedCodes(), (QStringList{"9001", "9002", "9003", "9007"}));

    typesAndSaves(QStringLiteral("4"));
    leaves(MessageAnswer::Yes);
    leaves(MessageAnswer::No);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    waitForTheUser();

    EXPECT_EQ(editorMaterials, (QStringList{"9001", "9002", "9003"}));
    const QString question = QStringLiteral("A linha deste material não foi gravada.\nPular este material e "
                                            "seguir com o próximo marcado, ou parar aqui?");
    int asked = 0;
    for (const auto& shown : messages.shown()) {
        if (shown.text == question) {
            ++asked;
            EXPECT_EQ(shown.captions, (QStringList{"&Pular material", "Pa&rar aqui"}));
        }
        EXPECT_NE(shown.text, "Dados alterados. Deseja gravar o registro?");
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(
        messages.shown().back().text,
        "Linhas adicionadas: 1.\n\nMateriais sem linha:\n"
        "9002 - Teste Porca Autotravante: pulado pelo usuário\n"
        "9003 - Teste Arruela Lisa: inclusão parada pelo usuário\n"
        "9007 - Teste Material Com Nome Muito Comprido Que Passa Dos Quarenta E Quatro: inclusão parada "
        "pelo usuário");
    EXPECT_EQ(workingSet(), QStringList{"9001:4"});
    EXPECT_EQ(stored(), "9001:4");

    // Outside a pass the editor's "&Sair" asks as it always has.
    clickMaterial(9002);
    inNextEditor([this](QWidget* editor) {
        messages.answer(MessageAnswer::No);
        UserRobot::click(editor, QStringLiteral("B_Sair"));
    });
    messages.clear();
    UserRobot::click(console.get(), QStringLiteral("b_adiciona"));
    waitForTheUser();
    EXPECT_EQ(messages.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(workingSet(), QStringList{"9001:4"});
}

// "Marcar com sugestão" marks exactly the listed materials whose suggestion, as shown, is above 0, in
// place of the marks there were; the current material stays where it was.
TEST_F(MarkedTest, MarkWithSuggestionMarksExactlyTheListedOnesAboveZero) {
    auto& materials = child<purchasing::ConsultaMaterial>(console, "Q_Material");
    QStringList expected;
    for (const QString& code : shownCodes()) {
        for (int row = 0; row < materials.recordCount(); ++row) {
            if (materials.valueAt(row, materials.fieldIndex("CODIGO_MATERIAL")).toString() == code &&
                std::round(materials.valueAt(row, materials.fieldIndex("SUGESTAO_COMPRA")).toDouble() * 100) >
                    0) {
                expected << code;
            }
        }
    }
    ASSERT_FALSE(expected.isEmpty());
    QStringList without = shownCodes();
    without.removeIf([&](const QString& code) { return expected.contains(code); });
    ASSERT_FALSE(without.isEmpty()) << "the fixture lists a material without a suggestion";
    const int current = without.first().toInt();
    clickMaterial(current);
    choose(menuOver(current), item("MarcarComSugestao1"));
    EXPECT_EQ(markedCodes(), expected);
    EXPECT_EQ(currentMaterial(), current);
    EXPECT_TRUE(item("AdicionarMarcados1")->isEnabled());
}

// The pass speaks the session's language: the menu, the question in the editor and the closing message.
TEST_F(MarkedTest, ThePassSpeaksTheSessionsLanguage) {
    {
        Language english("en");
        ASSERT_TRUE(english.loaded());
        EXPECT_EQ(item("MarcarComSugestao1")->text(), "Mark those with a suggestion");
        EXPECT_EQ(item("AdicionarMarcados1")->text(), "Add marked");
    }
    Language spanish("es");
    ASSERT_TRUE(spanish.loaded());
    clickMaterial(9001);
    clickMaterial(9004, Qt::ControlModifier); // blocked
    leaves(MessageAnswer::Yes);
    choose(menuOver(9004), item("AdicionarMarcados1"));
    waitForTheUser();
    ASSERT_EQ(messages.shown().size(), 2) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.shown()[0].captions, (QStringList{"&Omitir material", "&Detenerse aquí"}));
    EXPECT_EQ(messages.shown()[1].text, "Líneas agregadas: 0.\n\nMateriales sin línea:\n"
                                        "9001 - Teste Parafuso Sextavado: omitido por el usuario\n"
                                        "9004 - Teste Material Bloqueado: material bloqueado");
    EXPECT_EQ(stored(), "");
}

} // namespace
} // namespace qalta::test

// The exits of a window's code fields (framework::SaidasDeCampo), with real key and mouse events: leaving
// runs the check once, F3 opens the lookup, a window switch is not leaving, a refusal keeps the user in
// the field and stops the button clicked after it.
#include "framework/Guard.h"
#include "framework/SaidasDeCampo.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace qalta;
using framework::SaidasDeCampo;

namespace {

void activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// A window with a code field and its lookup button, a plain field after it and two buttons: "Grava"
// (never focused, as the tool bars' buttons) takes the field being edited first; "Visualiza" (focused by
// a click) ends with a refusal of the field the click left.
class FieldExitsTest : public ::testing::Test {
protected:
    void build(SaidasDeCampo::Falha falha) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        codigo = new QLineEdit(window.get());
        pesquisa = new QToolButton(window.get());
        pesquisa->setFocusPolicy(Qt::NoFocus);
        outro = new QLineEdit(window.get());
        grava = new QToolButton(window.get());
        grava->setFocusPolicy(Qt::NoFocus);
        visualiza = new QPushButton(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{codigo, pesquisa, outro, grava, visualiza}) {
            layout->addWidget(w);
        }
        saidas = std::make_unique<SaidasDeCampo>(window.get(), falha);
        saidas->liga(
            codigo,
            [this] {
                ++checks;
                if (codigo->text() == QStringLiteral("999")) {
                    refuseField(codigo, QStringLiteral("Código inválido !"));
                }
                if (codigo->text() == QStringLiteral("x")) {
                    throw std::invalid_argument("'x' não é um número");
                }
            },
            pesquisa);
        QObject::connect(pesquisa, &QToolButton::clicked, [this] { ++lookups; });
        QObject::connect(grava, &QToolButton::clicked, [this] {
            guarded([this] {
                saidas->tomaCampoEmEdicao();
                ++saves;
            });
        });
        QObject::connect(visualiza, &QPushButton::clicked, [this] {
            guarded([this] {
                if (saidas->consomeRecusa()) {
                    throw Abort{};
                }
                ++previews;
            });
        });
        window->show();
        activate(window.get());
        codigo->setFocus(Qt::TabFocusReason);
    }

    void SetUp() override {
        setUnhandledErrorHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        saidas.reset();
        window.reset();
        setUnhandledErrorHandler({});
    }

    void type(const QString& text) {
        QTest::keyClick(codigo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(codigo, text);
    }

    test::ScriptedMessages messages;
    QStringList errors;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<SaidasDeCampo> saidas;
    QLineEdit* codigo = nullptr;
    QToolButton* pesquisa = nullptr;
    QLineEdit* outro = nullptr;
    QToolButton* grava = nullptr;
    QPushButton* visualiza = nullptr;
    int checks = 0;
    int lookups = 0;
    int saves = 0;
    int previews = 0;
};

} // namespace

TEST_F(FieldExitsTest, TabOutRunsTheCheckOnce) {
    build(SaidasDeCampo::Falha::Informa);
    type(QStringLiteral("12"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), outro);
    EXPECT_EQ(checks, 1);
    // Moving on from the next field, or a click that takes the field being edited, runs nothing more.
    QTest::mouseClick(grava, Qt::LeftButton);
    QTest::mouseClick(visualiza, Qt::LeftButton);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(previews, 1);
    // Entered anew and left again: checked again.
    QTest::mouseClick(codigo, Qt::LeftButton);
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(FieldExitsTest, ClickTakesTheFieldBeingEditedOnce) {
    build(SaidasDeCampo::Falha::Informa);
    type(QStringLiteral("12"));
    QTest::mouseClick(grava, Qt::LeftButton);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    // Taken already: neither another click nor leaving it unchanged runs the check again.
    QTest::mouseClick(grava, Qt::LeftButton);
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(saves, 2);
}

TEST_F(FieldExitsTest, F3OpensTheLookup) {
    build(SaidasDeCampo::Falha::Informa);
    QTest::keyClick(codigo, Qt::Key_F3);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(checks, 0);
    pesquisa->setEnabled(false);
    QTest::keyClick(codigo, Qt::Key_F3);
    EXPECT_EQ(lookups, 1);
    // Another key is the field's own.
    QTest::keyClick(codigo, Qt::Key_7);
    EXPECT_EQ(codigo->text(), QStringLiteral("7"));
}

TEST_F(FieldExitsTest, AWindowActivationChangeIsNotLeaving) {
    build(SaidasDeCampo::Falha::Informa);
    type(QStringLiteral("12"));
    QWidget other;
    other.show();
    activate(&other);
    activate(window.get());
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
}

TEST_F(FieldExitsTest, ARefusedValueKeepsTheFocusAndStopsTheButton) {
    build(SaidasDeCampo::Falha::Informa);
    type(QStringLiteral("999"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Código inválido !")});
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    EXPECT_EQ(codigo->text(), QStringLiteral("999"));

    // A button clicked afterwards takes the field again: refused again, the button does nothing.
    QTest::mouseClick(grava, Qt::LeftButton);
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(QApplication::focusWidget(), codigo);

    // A button that takes the focus: the field is left, refused, and the click ends with the refusal.
    QTest::mouseClick(visualiza, Qt::LeftButton);
    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(QApplication::focusWidget(), codigo);

    type(QStringLiteral("12"));
    QTest::mouseClick(grava, Qt::LeftButton);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(messages.texts().size(), 3);
}

// The editor's option: a check that fails keeps the user in the field as a refusal does.
TEST_F(FieldExitsTest, AFailureCanReturnToTheField) {
    build(SaidasDeCampo::Falha::RetornaAoCampo);
    type(QStringLiteral("x"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), codigo);
}

// The console's option: a text that failed is reported once, not again each time it is left unchanged.
TEST_F(FieldExitsTest, AFailedTextCanBeReportedOnce) {
    build(SaidasDeCampo::Falha::NaoRepete);
    type(QStringLiteral("x"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), outro);
    QTest::mouseClick(codigo, Qt::LeftButton);
    QTest::mouseClick(outro, Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1);
    QTest::mouseClick(codigo, Qt::LeftButton);
    type(QStringLiteral("12"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(checks, 2);
}

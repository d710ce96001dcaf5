/*
 * Checks that an error thrown inside guarded, or in a slot joined with connectGuarded, ends there
 * and goes to the handler set by setUnhandledErrorHandler, while Abort ends the work without a
 * report. With no handler set, or when the handler itself throws, the error is shown as a message.
 * ScriptedMessages records the messages and supplies their answers, so no test waits for a user. A
 * handler stays set until it is replaced, so tests set theirs through HandlerScope.
 */
#include "framework/Guard.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace qalta;

namespace {

// Puts the default handler back on leaving the scope, even when an ASSERT returns early; some
// handlers here capture locals by reference.
struct HandlerScope {
    explicit HandlerScope(UnhandledErrorHandler handler) { setUnhandledErrorHandler(std::move(handler)); }
    ~HandlerScope() { setUnhandledErrorHandler({}); }
};

} // namespace

TEST(Guard, AbortEndsQuietlyAndErrorsReachTheHandler) {
    QStringList reported;
    HandlerScope scope([&](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
    bool after = false;
    guarded([&] {
        throw Abort{};
        after = true;
    });
    guarded([] { throw std::runtime_error("falhou"); });
    // An int carries no message, so the handler receives a std::exception that reads "Erro
    // desconhecido."
    guarded([] { throw 42; });
    EXPECT_FALSE(after);
    EXPECT_EQ(reported, (QStringList{"falhou", "Erro desconhecido."}));
}

TEST(Guard, DefaultHandlerShowsACriticalMessageAndAFailingHandlerFallsBackToIt) {
    test::ScriptedMessages messages;
    guarded([] { throw std::runtime_error("sem conexão"); });
    {
        HandlerScope scope(
            [](const std::exception&) { throw std::logic_error("o próprio tratador falhou"); });
        // The handler throws an error of its own, yet the message shows the one being reported,
        // "original".
        guarded([] { throw std::runtime_error("original"); });
    }
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.texts(), (QStringList{"sem conexão", "original"}));
}

// A handler that throws from a signal connected through the guard: the event loop keeps running and
// later events are still delivered.
TEST(Guard, ThrowingSlotDoesNotStopTheEventLoop) {
    QStringList reported;
    HandlerScope scope([&](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
    QPushButton button;
    QObject context;
    int clicks = 0;
    connectGuarded(&button, &QPushButton::clicked, &context, [&] {
        ++clicks;
        throw std::runtime_error("clique falhou");
    });
    int timerRuns = 0;
    QTimer::singleShot(0, &context, [&] { button.click(); });
    // Runs after the first click has thrown; timerRuns reaches 1 only if click() returns normally,
    // which is what the wait below checks.
    QTimer::singleShot(10, &context, [&] {
        button.click();
        ++timerRuns;
    });
    QTRY_COMPARE_WITH_TIMEOUT(timerRuns, 1, 2000);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reported.size(), 2);
}

namespace {
class Receiver : public QObject {
public:
    QString last;
    int count = 0;
    void takeText(const QString& text) { last = text; }
    void noArguments() { ++count; }
};
} // namespace

TEST(Guard, SlotsMayTakeTheLeadingSignalArguments) {
    QObject sender;
    Receiver receiver;
    connectGuarded(&sender, &QObject::objectNameChanged, &receiver, &Receiver::takeText);
    connectGuarded(&sender, &QObject::objectNameChanged, &receiver, &Receiver::noArguments);
    sender.setObjectName("abc");
    EXPECT_EQ(receiver.last, "abc");
    EXPECT_EQ(receiver.count, 1);
}

TEST(MessageService, ScriptedAnswersAndRefusedFields) {
    test::ScriptedMessages messages;
    messages.answer(MessageAnswer::No);
    messages.answer(MessageAnswer::Cancel); // not on offer with Yes/No: the first button
    EXPECT_EQ(confirm("Grava?"), MessageAnswer::No);
    EXPECT_EQ(confirm("De novo?"), MessageAnswer::Yes);
    // Both scripted answers are used up by now, so the first button of the pair, Ok, comes back.
    EXPECT_EQ(showMessage(MessageKind::Warning, "Atenção", MessageButtons::OkCancel), MessageAnswer::Ok);

    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    window.show();
    other->setFocus();
    bool reachedEnd = false;
    guarded([&] {
        refuseField(field, "Código inválido!");
        reachedEnd = true;
    });
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(window.focusWidget(), field);
    // Two confirm calls, one showMessage and one refuseField make four; the exception that leaves
    // refuseField adds no fifth message.
    ASSERT_EQ(messages.shown().size(), 4);
    EXPECT_EQ(messages.shown().last().kind, MessageKind::Error);
    EXPECT_EQ(messages.shown().last().buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown().last().text, "Código inválido!");
}

/*
 * Turns a message request into a modal QMessageBox and the button pressed into a MessageAnswer.
 * The free functions pack their arguments into a MessageRequest and pass it to whichever service
 * messageService() returns at that moment, so a newly installed service receives the next message.
 * The shared state is the pointer behind currentService(). QMessageBox needs the GUI thread, so
 * calls belong there.
 */
#include "framework/MessageService.h"

#include "db/DisplayFormat.h"
#include "framework/Abort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace qalta {
namespace {

// The caption is the untranslated source text; show() translates it when it builds the box, so a
// change of language reaches the next message.
struct ButtonSpec {
    MessageAnswer answer;
    QMessageBox::ButtonRole role;
    const char* caption;
};

// The order matters twice: show() makes the first entry the default button and matches
// request.captions by position. YesNoCancel gives Yes, No, Cancel, so two captions rename Yes and
// No and leave Cancel standard.
QList<ButtonSpec> buttonSpecs(MessageButtons buttons) {
    const ButtonSpec ok{MessageAnswer::Ok, QMessageBox::AcceptRole,
                        QT_TRANSLATE_NOOP("MessageService", "OK")};
    const ButtonSpec cancel{MessageAnswer::Cancel, QMessageBox::RejectRole,
                            QT_TRANSLATE_NOOP("MessageService", "Cancelar")};
    const ButtonSpec yes{MessageAnswer::Yes, QMessageBox::YesRole,
                         QT_TRANSLATE_NOOP("MessageService", "&Sim")};
    const ButtonSpec no{MessageAnswer::No, QMessageBox::NoRole, QT_TRANSLATE_NOOP("MessageService", "&Não")};
    switch (buttons) {
    case MessageButtons::Ok:
        return {ok};
    case MessageButtons::YesNo:
        return {yes, no};
    case MessageButtons::YesNoCancel:
        return {yes, no, cancel};
    case MessageButtons::OkCancel:
        return {ok, cancel};
    }
    return {ok};
}

// What closing the box without choosing a button means.
MessageAnswer escapeAnswer(MessageButtons buttons) {
    // Each answer must be one that buttonSpecs offers for the same value, so that a caller gets
    // only answers it asked for.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Plain:
        return QMessageBox::NoIcon;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class MessageBoxService final : public MessageService {
public:
    MessageAnswer show(const MessageRequest& request) override {
        // When no window is active either, parent stays null and the box is a top-level window of
        // its own.
        QWidget* parent = request.parent != nullptr ? request.parent : QApplication::activeWindow();
        QMessageBox box(iconOf(request.kind),
                        request.title.isEmpty() ? standardTitle(request.kind) : request.title, request.text,
                        QMessageBox::NoButton, parent);
        box.setLocale(db::DisplayFormat::locale()); // also over a window of the host
        // clickedButton() reports a pointer, so each button is kept beside the answer it stands
        // for; the box owns the buttons.
        QList<QPair<QAbstractButton*, MessageAnswer>> answers;
        const QList<ButtonSpec> specs = buttonSpecs(request.buttons);
        for (int i = 0; i < specs.size(); ++i) {
            const QString caption = i < request.captions.size()
                                        ? request.captions[i]
                                        : QCoreApplication::translate("MessageService", specs[i].caption);
            answers.append({box.addButton(caption, specs[i].role), specs[i].answer});
        }
        // Enter gives the first answer, Ok or Yes. first() needs a non-empty list, which
        // buttonSpecs guarantees.
        box.setDefaultButton(qobject_cast<QPushButton*>(answers.first().first));
        box.exec();
        for (const auto& [button, answer] : answers)
            if (box.clickedButton() == button)
                return answer;
        // Reached when clickedButton() matches none of the buttons added above.
        return escapeAnswer(request.buttons);
    }
};

// Returning a reference to the pointer lets one function serve both reading and replacing; null
// stands for the built-in box.
MessageService*& currentService() {
    static MessageService* service = nullptr;
    return service;
}

} // namespace

MessageService& messageService() {
    static MessageBoxService production;
    MessageService* installed = currentService();
    return installed != nullptr ? *installed : production;
}

// Pass the returned pointer back to undo the change. The service must outlive its installation, as
// only its address is kept.
MessageService* setMessageService(MessageService* service) {
    return std::exchange(currentService(), service);
}

QString standardTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Plain:
        return QApplication::applicationName();
    case MessageKind::Error:
        return QCoreApplication::translate("MessageService", "Erro");
    case MessageKind::Warning:
        return QCoreApplication::translate("MessageService", "Aviso");
    case MessageKind::Information:
        return QCoreApplication::translate("MessageService", "Informação");
    case MessageKind::Confirmation:
        return QCoreApplication::translate("MessageService", "Confirmação");
    }
    return {};
}

// Captions stay empty on this path, so a question with its own button texts has to build a
// MessageRequest and call show() itself.
MessageAnswer showMessage(MessageKind kind, const QString& text, MessageButtons buttons, const QString& title,
                          QWidget* parent) {
    return messageService().show(MessageRequest{kind, title, text, buttons, parent});
}

MessageAnswer confirm(const QString& text, MessageButtons buttons, const QString& title, QWidget* parent) {
    return showMessage(MessageKind::Confirmation, text, buttons, title, parent);
}

// The message blocks until it is answered, and only then is the focus set, because closing the box
// moves the focus too. A null field leaves the box to the active window, and a disabled or hidden
// field gets no focus. Abort is thrown in each of these cases, so nothing after the call runs.
void refuseField(QWidget* field, const QString& text, MessageKind kind, const QString& title) {
    showMessage(kind, text, MessageButtons::Ok, title, field != nullptr ? field->window() : nullptr);
    if (field != nullptr && field->isEnabled() && field->isVisible())
        field->setFocus(Qt::OtherFocusReason);
    throw Abort{};
}

} // namespace qalta

#pragma once

// Every message box of the module goes through one service, so that window tests can script the user's
// answers and assert what was shown. Production shows a QMessageBox with Portuguese button captions.
//
//   qalta::showMessage(qalta::MessageKind::Error, tr("Material não encontrado!"));
//   if (qalta::confirm(tr("Confirma?")) == qalta::MessageAnswer::Yes) ...
//   qalta::refuseField(ui.Edit4, tr("Família não cadastrada!"));   // message, focus back, silent Abort

#include <QString>
#include <QStringList>

class QWidget;

namespace qalta {

// Plain is the untitled box without an icon (a bare notice); the others carry their kind's icon.
enum class MessageKind { Plain, Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    MessageKind kind = MessageKind::Plain;
    QString title; // empty: the kind's standard caption
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    QWidget* parent = nullptr;
    // Captions in place of the standard ones, in the order of the buttons (a question whose buttons say
    // what each does); empty: the standard captions.
    QStringList captions;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the message and returns the button pressed. Closing the box without a button gives Cancel
    // when there is one, else No, else Ok.
    virtual MessageAnswer show(const MessageRequest& request) = 0;
};

// The service in use: the QMessageBox one unless a test installed another.
MessageService& messageService();
// Installs a service (not owned) and returns the one it replaces (nullptr: the QMessageBox one); nullptr
// restores the QMessageBox one.
MessageService* setMessageService(MessageService* service);

// The standard caption of a kind ("Erro", "Aviso", ...).
QString standardTitle(MessageKind kind);

MessageAnswer showMessage(MessageKind kind, const QString& text, MessageButtons buttons = MessageButtons::Ok,
                          const QString& title = {}, QWidget* parent = nullptr);
// A confirmation question; Yes/No unless told otherwise.
MessageAnswer confirm(const QString& text, MessageButtons buttons = MessageButtons::YesNo,
                      const QString& title = {}, QWidget* parent = nullptr);

// A field check that refuses: the message (error kind, OK), the focus back to the field, then the silent
// Abort that ends the user's action.
[[noreturn]] void refuseField(QWidget* field, const QString& text, MessageKind kind = MessageKind::Error,
                              const QString& title = {});

} // namespace qalta

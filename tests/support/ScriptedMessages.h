#pragma once

// The message service of tests: records every request and answers from a script. Without a scripted
// answer (or when the scripted one is not among the buttons shown) it presses the first button: OK or
// Yes. Installs itself for its lifetime and puts the previous service back afterwards.

#include "framework/MessageService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

namespace qalta::test {

class ScriptedMessages final : public MessageService {
public:
    struct Shown {
        MessageKind kind;
        QString title;
        QString text;
        MessageButtons buttons;
        MessageAnswer answer;
        QStringList captions; // the buttons' own captions, where the box had them
    };

    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Queues the answers of the next messages, in order.
    void answer(MessageAnswer next) { script_.push_back(next); }
    const QList<Shown>& shown() const { return shown_; }
    // Texts of the messages shown so far, in order.
    QStringList texts() const;
    void clear() { shown_.clear(); }

    MessageAnswer show(const MessageRequest& request) override;

private:
    std::deque<MessageAnswer> script_;
    QList<Shown> shown_;
    MessageService* previous_ = nullptr;
};

} // namespace qalta::test

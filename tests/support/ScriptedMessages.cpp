/*
 * Answers message requests from a queue instead of showing a box: a request takes the front of the
 * script, falls back to the first button on offer, and is recorded together with the answer it
 * got.
 */
#include "support/ScriptedMessages.h"

namespace qalta::test {
namespace {

// The answers of the buttons a box offers, in the order the box shows them.
QList<MessageAnswer> answersOnOffer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {MessageAnswer::Ok};
    case MessageButtons::YesNo:
        return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    case MessageButtons::OkCancel:
        return {MessageAnswer::Ok, MessageAnswer::Cancel};
    }
    return {MessageAnswer::Ok};
}

} // namespace

// The service replaced here is kept for the destructor, so nested instances must go in reverse
// order of creation.
ScriptedMessages::ScriptedMessages() : previous_(setMessageService(this)) {}

ScriptedMessages::~ScriptedMessages() {
    setMessageService(previous_);
}

QStringList ScriptedMessages::texts() const {
    QStringList result;
    for (const auto& message : shown_)
        result.append(message.text);
    return result;
}

MessageAnswer ScriptedMessages::show(const MessageRequest& request) {
    const QList<MessageAnswer> onOffer = answersOnOffer(request.buttons);
    MessageAnswer answer = onOffer.first();
    if (!script_.empty()) {
        // The front entry is used up even when the box does not offer it: with Cancel, Yes queued,
        // a YesNo box gets Yes by fallback and the next one the scripted Yes.
        if (onOffer.contains(script_.front()))
            answer = script_.front();
        script_.pop_front();
    }
    shown_.append(
        Shown{request.kind, request.title, request.text, request.buttons, answer, request.captions});
    return answer;
}

} // namespace qalta::test

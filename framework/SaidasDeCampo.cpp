#include "framework/SaidasDeCampo.h"

#include "framework/Guard.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <utility>

namespace qalta::framework {

SaidasDeCampo::SaidasDeCampo(QWidget* janela, Falha falha) : janela_(janela), falha_(falha) {}

SaidasDeCampo::~SaidasDeCampo() = default;

void SaidasDeCampo::liga(QWidget* campo, std::function<void()> saida, QAbstractButton* pesquisa) {
    Campo& ligado = campos_[campo];
    ligado.saida = std::move(saida);
    ligado.pesquisa = pesquisa;
    ligado.entrou = campo->hasFocus();
    campo->installEventFilter(this);
}

bool SaidasDeCampo::ehCampo(const QWidget* control) const {
    return control != nullptr && campos_.count(control) != 0;
}

// Another window taking the activation (a message box, a dialog, another application) or a popup opening.
bool SaidasDeCampo::mudancaDeJanela(const QFocusEvent& event) {
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

QString SaidasDeCampo::conteudo(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
        return memo->toPlainText();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

bool SaidasDeCampo::jaTomado(const QWidget* control, const Campo& campo) const {
    if (campo.tomado && conteudo(control) == campo.conteudoTomado) {
        return true;
    }
    // A text whose check failed is not checked again until it changes (Falha::NaoRepete).
    return campo.textoFalho && conteudo(control) == *campo.textoFalho;
}

bool SaidasDeCampo::pendenteAoSair(const QWidget* control, Campo& campo) const {
    if (!campo.entrou && !campo.tomado) {
        return false; // the focus only passed through it
    }
    if (jaTomado(control, campo)) {
        campo.entrou = false;
        return false;
    }
    return true;
}

void SaidasDeCampo::sai(QWidget* control, Campo& campo) {
    // Focus moves made by the check itself (a refusal putting the focus back, a check sending it to the
    // next field) are not the user leaving a field.
    QScopedValueRollback<bool> emSaida(semSaida_, true);
    campo.entrou = false;
    campo.tomado = false;
    recusou_ = false;
    try {
        campo.saida();
    } catch (const Abort&) {
        recusou_ = true;
        campo.textoFalho.reset();
        ficaNoCampo(control, campo);
        throw;
    } catch (...) {
        if (falha_ == Falha::RetornaAoCampo) {
            control->setFocus();
        } else if (falha_ == Falha::NaoRepete) {
            campo.textoFalho = conteudo(control);
        }
        ficaNoCampo(control, campo);
        throw;
    }
    campo.textoFalho.reset();
    campo.tomado = true;
    campo.conteudoTomado = conteudo(control);
}

// A user kept in the field after its check (the focus put back, or never gone when a click took it) is
// in it as if entered anew: leaving it or the next click checks it again.
void SaidasDeCampo::ficaNoCampo(const QWidget* control, Campo& campo) {
    if (control->hasFocus()) {
        campo.entrou = true;
    }
}

QWidget* SaidasDeCampo::tomaCampoEmEdicao(const QWidget* exceto) {
    QWidget* atual = janela_->focusWidget();
    if (atual == nullptr || atual == exceto) {
        return nullptr;
    }
    const auto found = campos_.find(atual);
    if (found == campos_.end() || jaTomado(atual, found->second)) {
        return nullptr;
    }
    sai(atual, found->second);
    return atual;
}

bool SaidasDeCampo::consomeRecusa() {
    return std::exchange(recusou_, false);
}

void SaidasDeCampo::executaSemSaida(const std::function<void()>& action) {
    QScopedValueRollback<bool> emSaida(semSaida_, true);
    action();
}

void SaidasDeCampo::esqueceTomado() {
    for (auto& entry : campos_) {
        entry.second.tomado = false;
        entry.second.textoFalho.reset();
    }
}

bool SaidasDeCampo::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress) {
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    const auto found = campos_.find(control);
    if (found == campos_.end()) {
        return false;
    }
    Campo& campo = found->second;

    if (type == QEvent::KeyPress) {
        if (campo.pesquisa == nullptr || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3) {
            return false;
        }
        guarded([&] { campo.pesquisa->click(); });
        return true;
    }

    const auto& focus = *static_cast<QFocusEvent*>(event);
    if (type == QEvent::FocusIn) {
        // Coming back from another window into a field already checked leaves it checked.
        if (!mudancaDeJanela(focus)) {
            campo.tomado = false;
            campo.entrou = true;
        } else if (!campo.tomado) {
            campo.entrou = true;
        }
        return false;
    }

    if (mudancaDeJanela(focus) || semSaida_ || !pendenteAoSair(control, campo)) {
        return false;
    }
    guarded([&] { sai(control, campo); });
    // A check that put the focus back (a refusal) leaves the user in the field: the field was not left,
    // and the widget does not take the focus-out that no longer holds.
    return control->hasFocus();
}

} // namespace qalta::framework

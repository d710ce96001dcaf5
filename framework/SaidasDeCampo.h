#pragma once

// The exits of a window's fields: the one rule that every window with code fields follows.
//
// - Leaving a field runs its exit check when the user really leaves it (Tab, Enter, a click elsewhere, the
//   program moving the focus on the user's behalf), once for what it holds. Another window taking over (a
//   message box, a dialog, another application) is not leaving it, nor is the focus only passing through a
//   field it never reached. A field left again without having been entered anew runs nothing, unless what
//   it holds changed since its check ran.
// - F3 in a field that has a lookup button clicks that button (a disabled button does nothing).
// - A button that acts on what the fields hold first takes the field being edited
//   (tomaCampoEmEdicao): its exit runs then, unless it already ran for what the field holds; a refusal
//   or a failure there ends the click.
// - A check that refuses ends with Abort (qalta::refuseField: message, focus back in the field): the user
//   stays in the field. A check that fails otherwise is reported to the application's error handler; what
//   else follows is the window's option (Falha).
//
// The window holds one as a member and attaches each field with its exit handler:
//   framework::SaidasDeCampo saidas_{this, framework::SaidasDeCampo::Falha::RetornaAoCampo};
//   saidas_.liga(ui.Edit4, [this] { Edit4Exit(); }, ui.b_almoxarifado);
//   void TF_X::b_gravaClick() { saidas_.tomaCampoEmEdicao(); ...save... }

#include <QObject>
#include <QScopedValueRollback>
#include <QString>
#include <functional>
#include <optional>
#include <unordered_map>

class QAbstractButton;
class QFocusEvent;
class QWidget;

namespace qalta::framework {

class SaidasDeCampo : public QObject {
public:
    // What a check that fails (an error other than a refusal) leaves behind, besides the error report.
    enum class Falha {
        // Nothing: the focus goes where the user moved it.
        Informa,
        // The focus returns to the field, as after a refusal.
        RetornaAoCampo,
        // The focus goes on, and the field remembers the text that failed: leaving it again with that same
        // text does not run the check (nor report the error) again.
        NaoRepete,
    };

    // `janela`: the window whose fields these are (its focus widget is the field being edited).
    explicit SaidasDeCampo(QWidget* janela, Falha falha = Falha::Informa);
    ~SaidasDeCampo() override;
    SaidasDeCampo(const SaidasDeCampo&) = delete;
    SaidasDeCampo& operator=(const SaidasDeCampo&) = delete;

    // Attaches a field: `saida` is its exit handler; `pesquisa`, when given, the lookup button that F3
    // clicks.
    void liga(QWidget* campo, std::function<void()> saida, QAbstractButton* pesquisa = nullptr);
    bool ehCampo(const QWidget* control) const;

    // Takes the field being edited before a click acts: its exit runs now unless it already ran for what
    // the field holds. `exceto` is a field left as it is (the one whose own lookup is being opened).
    // Returns the field whose exit ran, or nullptr; a refusal or failure propagates, ending the click.
    QWidget* tomaCampoEmEdicao(const QWidget* exceto = nullptr);

    // Whether the last exit run here refused (Abort); reading it forgets it. For an action that moved the
    // focus out of the field being edited itself, so that the field's exit ran by its leaving.
    bool consomeRecusa();

    // Focus moves made by the program meanwhile are not the user leaving a field.
    [[nodiscard]] QScopedValueRollback<bool> suspende() {
        return QScopedValueRollback<bool>(semSaida_, true);
    }
    void executaSemSaida(const std::function<void()>& action);
    // Every field runs its exit when it is next taken or left, as if never checked.
    void esqueceTomado();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Campo {
        std::function<void()> saida;
        QAbstractButton* pesquisa = nullptr;
        bool entrou = false; // entered since its exit last ran
        bool tomado = false; // its exit ran, for conteudoTomado, since it was last entered
        QString conteudoTomado;
        std::optional<QString> textoFalho; // Falha::NaoRepete: the text whose check failed last
    };

    static bool mudancaDeJanela(const QFocusEvent& event);
    static QString conteudo(const QWidget* control);
    bool jaTomado(const QWidget* control, const Campo& campo) const;
    bool pendenteAoSair(const QWidget* control, Campo& campo) const; // forgets an entry that needs no check
    void sai(QWidget* control, Campo& campo);
    static void ficaNoCampo(const QWidget* control, Campo& campo);

    QWidget* janela_;
    Falha falha_;
    std::unordered_map<const QWidget*, Campo> campos_;
    bool semSaida_ = false;
    bool recusou_ = false;
};

} // namespace qalta::framework

#pragma once

// Data-aware controls for the request line editor: each control shows a field of the working set's
// current line and writes what the user typed back into that line (putting it into edit state), the
// way the editor's fields behave when they are left; and the exits of those fields, which run each
// field's check as the user leaves it.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>
#include <QString>
#include <QVariant>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QFocusEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qalta::db {
class DataSet;
class Field;
} // namespace qalta::db

namespace qalta::purchasing {

class DateEdit;

// A number typed into an edit: empty text is null; the user's locale is tried before the plain C
// form. Text that is no number raises std::invalid_argument.
QVariant numeroDigitado(const QString& text);
// A whole number typed into a code field; nullopt-like null for empty text. Anything else (decimals,
// letters, operators) raises std::invalid_argument naming the text.
QVariant inteiroDigitado(const QString& text);
// How a number field reads in an edit: empty for null, its display mask when it has one, else the
// general number format.
QString textoDoCampo(const db::Field& field);

class VinculoCampos : public QObject {
    Q_OBJECT
public:
    explicit VinculoCampos(QObject* parent = nullptr);

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return set_; }

    void liga(QLineEdit* edit, const QString& field);
    void liga(DateEdit* edit, const QString& field);
    void liga(QPlainTextEdit* memo, const QString& field, int maxLength);
    void liga(QCheckBox* box, const QString& field);      // checked "1", unchecked "0"
    void liga(QButtonGroup* group, const QString& field); // the button ids are the values

    bool isLigado(const QObject* control) const;
    QString campoDe(const QObject* control) const;
    // How many characters the control takes: its field's width, and for a memo no more than the limit it
    // was bound with; 0 without a limit. Edits and memos stop taking input there.
    int limiteDe(const QObject* control) const;

    // Every control shows its field of the current line again.
    void mostra();
    void mostraCampo(const QString& field);
    // Writes the control's content into its field when it differs (the line goes into edit state).
    void grava(QObject* control);

private:
    struct Ligacao {
        QObject* control;
        QString field;
        int limite = 0; // a memo's own limit, 0 for none
    };
    const Ligacao* ligacaoDe(const QObject* control) const;
    void mostraLigacao(const Ligacao& ligacao);
    void gravaValor(const QString& field, const QVariant& value);
    void campoAlterado(int row, int column);

    db::DataSet* set_ = nullptr;
    QList<Ligacao> ligacoes_;
    QObject* gravando_ = nullptr;
    QList<QMetaObject::Connection> conexoes_;
};

// The exits of a form's fields. Leaving a field writes what it holds into the line and runs its check,
// once for what it holds: leaving it again unchanged does not run the check again. A check that refuses
// (or fails) keeps the user in the field.
class SaidasDeCampo {
public:
    explicit SaidasDeCampo(VinculoCampos& vinculo) : vinculo_(vinculo) {}

    // `saida` runs as the field is left; a field whose check writes the value itself (`gravaAntes`
    // false) is not written first.
    void liga(QWidget* field, std::function<void()> saida, bool gravaAntes = true);
    bool ehCampo(QWidget* control) const;

    // Whether a focus event of `control` is the user leaving a field whose exit is to run now. The window
    // losing or regaining the activation is not the user moving; a field entered anew runs its exit again.
    bool saidaPeloUsuario(QWidget* control, const QFocusEvent& event);
    void saiDoCampo(QWidget* control);
    // Takes the field being edited (`atual`, the focused widget) into the line before a click acts: its
    // exit runs once for what it holds. `exceto` is the field whose own lookup is being opened, left as it
    // is. Returns the field whose exit ran, or nullptr when there was nothing to take.
    QWidget* tomaCampoEmEdicao(QWidget* atual, const QWidget* exceto = nullptr);

    // Focus moves made by the program meanwhile are not the user leaving a field.
    [[nodiscard]] QScopedValueRollback<bool> suspende() {
        return QScopedValueRollback<bool>(semSaida_, true);
    }
    void executaSemSaida(const std::function<void()>& action);
    // Every field runs its exit when it is next left.
    void esqueceTomado() { campoTomado_ = nullptr; }

private:
    struct Saida {
        std::function<void()> saida;
        bool gravaAntes = true;
    };
    static QString conteudo(const QWidget* control);
    bool jaTomado(const QWidget* control) const;

    VinculoCampos& vinculo_;
    QMap<QWidget*, Saida> saidas_;
    bool semSaida_ = false;
    // The field whose exit ran last and what it held then.
    QPointer<QWidget> campoTomado_;
    QString conteudoTomado_;
};

} // namespace qalta::purchasing

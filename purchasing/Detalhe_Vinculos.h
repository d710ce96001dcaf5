#pragma once

// Data-aware controls for the request line editor: each control shows a field of the working set's
// current line and writes what the user typed back into that line (putting it into edit state), the
// way the editor's fields behave when they are left (the editor's framework::SaidasDeCampo runs that
// and each field's check as the user leaves it).
//
// Hand-written rather than a QDataWidgetMapper: the mapper's delegate writes a field back whenever it
// loses the focus (a window switch or a dialog opening over the editor included) and before anything
// else may refuse it, while here a field is written only when the user really leaves it, after its
// check let it go, one field at a time, and a refused field keeps the text the user typed.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QButtonGroup;
class QCheckBox;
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

} // namespace qalta::purchasing

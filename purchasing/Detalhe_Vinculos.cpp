/*
 * Binds edit controls to the fields of a data set's current row, in both directions. Signals from
 * the set repaint the controls, one field at a time for a data change and all of them when the row
 * or its state changes. In the other direction grava reads one control, converts its content to
 * the field's kind and hands it to gravaValor, which touches the row only if the value differs.
 * The list of bindings drives both paths, and gravando_ keeps a control from being repainted by
 * its own write. The parsing helpers at the top also serve the form's exits.
 */
#include "purchasing/Detalhe_Vinculos.h"

#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "purchasing/DateEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qalta::purchasing {

QVariant numeroDigitado(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        return {};
    }
    bool ok = false;
    // The display locale goes first, so a text both locales can read takes its meaning from there:
    // where the dot groups thousands, "1.234" is 1234. The C locale is tried only when that fails.
    double value = db::DisplayFormat::locale().toDouble(typed, &ok);
    if (!ok) {
        value = QLocale::c().toDouble(typed, &ok);
    }
    // "inf" and "nan" read as numbers, but no field can mean them.
    if (!ok || !std::isfinite(value)) {
        throw std::invalid_argument(
            QCoreApplication::translate("VinculoCampos", "'%1' não é um valor numérico válido")
                .arg(typed)
                .toStdString());
    }
    return value;
}

QVariant inteiroDigitado(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        return {};
    }
    // Eighteen digits always fit in 64 bits, so the conversion below cannot overflow. A sign other
    // than minus, a decimal part or a nineteenth digit is refused.
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!inteiro.match(typed).hasMatch()) {
        throw std::invalid_argument(
            QCoreApplication::translate("VinculoCampos", "'%1' não é um número inteiro válido")
                .arg(typed)
                .toStdString());
    }
    return typed.toLongLong();
}

QString textoDoCampo(const db::Field& field) {
    if (field.isNull()) {
        return {};
    }
    if (!field.displayFormat().isEmpty()) {
        return field.displayText();
    }
    return db::DisplayFormat::generalFloat(field.asFloat());
}

VinculoCampos::VinculoCampos(QObject* parent) : QObject(parent) {}

void VinculoCampos::setDataSet(db::DataSet* dataSet) {
    // Only the connections made here are dropped, so a second call does not leave the old set
    // repainting the controls. Nothing is repainted by the change itself: call mostra, or wait for
    // a signal of the new set.
    for (const auto& conexao : conexoes_) {
        disconnect(conexao);
    }
    conexoes_.clear();
    set_ = dataSet;
    if (set_ == nullptr) {
        return;
    }
    conexoes_ << connect(set_, &db::DataSet::dataChanged, this, &VinculoCampos::campoAlterado);
    conexoes_ << connect(set_, &db::RecordSet::rowsReset, this, &VinculoCampos::mostra);
    conexoes_ << connect(set_, &db::DataSet::afterCancel, this, &VinculoCampos::mostra);
    conexoes_ << connect(set_, &db::DataSet::afterPost, this, &VinculoCampos::mostra);
    conexoes_ << connect(set_, &db::RecordSet::currentRowChanged, this, &VinculoCampos::mostra);
}

void VinculoCampos::liga(QLineEdit* edit, const QString& field) {
    ligacoes_.append({edit, field});
}
void VinculoCampos::liga(DateEdit* edit, const QString& field) {
    ligacoes_.append({edit, field});
}

void VinculoCampos::liga(QPlainTextEdit* memo, const QString& field, int maxLength) {
    ligacoes_.append({memo, field, maxLength});
    // A memo has no length limit of its own: cut what goes beyond it as the user types or pastes.
    connect(memo, &QPlainTextEdit::textChanged, memo, [this, memo] {
        const int limite = limiteDe(memo);
        const QString text = memo->toPlainText();
        // Setting the text fires this handler again, and the size test ends that: with a limit of
        // 200, a paste that makes 250 characters is cut to 200, and the nested run finds nothing
        // more to cut.
        if (limite > 0 && text.size() > limite) {
            memo->setPlainText(text.left(limite));
            memo->moveCursor(QTextCursor::End);
        }
    });
}

void VinculoCampos::liga(QCheckBox* box, const QString& field) {
    ligacoes_.append({box, field});
}
void VinculoCampos::liga(QButtonGroup* group, const QString& field) {
    ligacoes_.append({group, field});
}

// The first binding of a control wins. The pointer goes into the list itself, so do not keep it
// across a call to liga, which may move the entries.
const VinculoCampos::Ligacao* VinculoCampos::ligacaoDe(const QObject* control) const {
    for (const Ligacao& ligacao : ligacoes_) {
        if (ligacao.control == control) {
            return &ligacao;
        }
    }
    return nullptr;
}

int VinculoCampos::limiteDe(const QObject* control) const {
    const Ligacao* ligacao = ligacaoDe(control);
    if (ligacao == nullptr) {
        return 0;
    }
    const db::Field* field = set_ != nullptr ? set_->findField(ligacao->field) : nullptr;
    const int largura = field != nullptr && field->type() == db::FieldType::String ? field->size() : 0;
    // Zero means no limit. With both limits the smaller one counts: a column of 60 and a binding
    // of 40 give 40. With only one, the maximum below picks it, since the other is zero.
    if (largura > 0 && ligacao->limite > 0) {
        return std::min(largura, ligacao->limite);
    }
    return std::max(largura, ligacao->limite);
}

bool VinculoCampos::isLigado(const QObject* control) const {
    return ligacaoDe(control) != nullptr;
}

QString VinculoCampos::campoDe(const QObject* control) const {
    const Ligacao* ligacao = ligacaoDe(control);
    return ligacao != nullptr ? ligacao->field : QString();
}

void VinculoCampos::mostra() {
    for (const Ligacao& ligacao : ligacoes_) {
        mostraLigacao(ligacao);
    }
}

void VinculoCampos::mostraCampo(const QString& field) {
    for (const Ligacao& ligacao : ligacoes_) {
        if (ligacao.field.compare(field, Qt::CaseInsensitive) == 0) {
            mostraLigacao(ligacao);
        }
    }
}

void VinculoCampos::campoAlterado(int row, int column) {
    if (set_ == nullptr || row != set_->currentRow() || column < 0 || column >= set_->fieldCount()) {
        return;
    }
    const QString name = set_->field(column).name();
    for (const Ligacao& ligacao : ligacoes_) {
        // The control being written is skipped, so its text and cursor are not reset under the
        // user; another control bound to the same field still follows.
        if (ligacao.control != gravando_ && ligacao.field.compare(name, Qt::CaseInsensitive) == 0) {
            mostraLigacao(ligacao);
        }
    }
}

void VinculoCampos::mostraLigacao(const Ligacao& ligacao) {
    // Without an open set, a row or the named field there is no field, and each kind of control
    // below is then emptied rather than left with old data.
    const db::Field* field =
        set_ != nullptr && set_->isActive() && !set_->isEmpty() ? set_->findField(ligacao.field) : nullptr;
    QObject* control = ligacao.control;
    if (auto* date = qobject_cast<DateEdit*>(control)) {
        date->setDate(field != nullptr ? field->asDate() : QDate());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const int limite = limiteDe(edit);
        // The limit is set before the text, because QLineEdit cuts a new text to the limit in
        // force at that moment.
        edit->setMaxLength(limite > 0 ? limite : 32767); // QLineEdit's own default
        QString text;
        if (field != nullptr) {
            text = field->type() == db::FieldType::Float ? textoDoCampo(*field) : field->asString();
        }
        edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(field != nullptr ? field->asString() : QString());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(field != nullptr && field->asInteger() == 1);
    } else if (auto* group = qobject_cast<QButtonGroup*>(control)) {
        QAbstractButton* button =
            field != nullptr ? group->button(static_cast<int>(field->asInteger())) : nullptr;
        if (button != nullptr) {
            button->setChecked(true);
        } else if (group->checkedButton() != nullptr) {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for the moment it takes to show a value that matches no button.
            group->setExclusive(false);
            group->checkedButton()->setChecked(false);
            group->setExclusive(true);
        }
    }
}

void VinculoCampos::grava(QObject* control) {
    const Ligacao* ligacao = ligacaoDe(control);
    if (ligacao == nullptr || set_ == nullptr) {
        return;
    }
    const db::Field& field = set_->fieldByName(ligacao->field);
    QVariant value;
    if (auto* date = qobject_cast<DateEdit*>(control)) {
        const QDate typed = date->date();
        if (typed.isValid()) {
            // The time of a stored date-time survives when only the day is shown.
            value = QDateTime(typed, field.isNull() ? QTime(0, 0) : field.asDateTime().time());
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // A text that is not a number throws here, before the row is touched or gravando_ is set.
        // A blank one gives null and clears the field.
        value = field.type() == db::FieldType::Float ? numeroDigitado(edit->text()) : QVariant(edit->text());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        value = memo->toPlainText();
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        value = box->isChecked() ? 1.0 : 0.0;
    } else if (auto* group = qobject_cast<QButtonGroup*>(control)) {
        value = group->checkedId() >= 0 ? QVariant(static_cast<double>(group->checkedId())) : QVariant();
    }
    gravando_ = control;
    try {
        gravaValor(ligacao->field, value);
    } catch (...) {
        // Without this reset a failed write would leave the control marked as being written, and
        // campoAlterado would go on skipping it.
        gravando_ = nullptr;
        throw;
    }
    gravando_ = nullptr;
}

// Writes only real changes, so leaving an untouched field does not put the row in edit state, and
// the form can close without asking.
void VinculoCampos::gravaValor(const QString& name, const QVariant& value) {
    db::Field& field = set_->fieldByName(name);
    const QVariant atual = field.value();
    const bool vazio = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    // For fields other than numbers, null and an empty text count as the same, so a blank control
    // does not alter a row that holds either.
    if (vazio && (atual.isNull() || (field.type() != db::FieldType::Float && field.asString().isEmpty()))) {
        return;
    }
    // The new value is converted to the field's type first, so that the comparison is not misled
    // by a mere difference in type.
    if (!vazio && !atual.isNull() && db::convertToFieldType(value, field.type(), field.size()) == atual) {
        return;
    }
    // Only a row being browsed has to be opened; one already being edited or inserted takes the
    // value as it is.
    if (set_->state() == db::DataSet::State::Browse) {
        set_->edit();
    }
    if (vazio) {
        field.clear();
    } else {
        field.setValue(value);
    }
}

} // namespace qalta::purchasing

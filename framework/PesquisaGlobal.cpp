/*
 * Runs a caller-written query in a modal grid and returns one column of the accepted row. The
 * caller sets Query, ResultField and WordSearch before Open(), because showEvent() reads them to
 * arrange the panel and open the query. Searching binds the pattern again and reopens the same
 * text, while a title click rewrites the text first. Both go through openQuery().
 */
#include "framework/PesquisaGlobal.h"

#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/WaitCursor.h"
#include "ui_PesquisaGlobal.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>

namespace qalta::framework {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : LookupDialog(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal>()) {
    ui_->setupUi(this);
    ui_->B_Tabela->hide();
    setupLookup(ui_->DBGrid1, ui_->Word_Search, ui_->Panel1,
                QCoreApplication::translate("TF_PesquisaGlobal", "&Pesquisar"),
                QCoreApplication::translate("TF_PesquisaGlobal", "&Localizar"), true);
    // retranslate() also reaches this item through first(), so the search item must stay at the
    // head of PopupMenu2.
    PopupMenu2->actions().first()->setObjectName(QStringLiteral("Pesquisar2"));
    connectGuarded(ui_->B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_OKClick);
    connectGuarded(ui_->B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_CancelaClick);
    connectGuarded(ui_->B_Pesquisa, &QPushButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    // The section is a 0-based grid column; one that shows no field is ignored.
    connectGuarded(ui_->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (const db::Field* field = model_->fieldOfColumn(section))
            SortByTitle(field->name());
    });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

// retranslateUi covers only the form; the captions handed to setupLookup have to be set again
// here.
void TF_PesquisaGlobal::retranslate() {
    ui_->retranslateUi(this);
    Pesquisar1->setText(QCoreApplication::translate("TF_PesquisaGlobal", "&Pesquisar"));
    PopupMenu2->actions().first()->setText(QCoreApplication::translate("TF_PesquisaGlobal", "&Localizar"));
}

QVariant TF_PesquisaGlobal::Open() {
    QVariant result;
    // The values are read before Query.close(), since currentValue gives null on a closed query.
    // Results is replaced only on OK, so after a cancel GetResults still returns the row accepted
    // before.
    if (exec() == QDialog::Accepted) {
        result = currentValue(ResultField);
        Results.clear();
        for (int column = 1; column <= Query.fieldCount() && Query.isActive(); ++column)
            Results.append(currentValue(column));
    }
    Query.close();
    return result;
}

// GetResults(1) reads Results.at(0); 0, or an index past the last column, gives null.
QVariant TF_PesquisaGlobal::GetResults(int index) const {
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    LookupDialog::showEvent(event);
    // Opening the query can throw, and an exception must not travel through Qt's event delivery,
    // so the work runs inside guarded.
    guarded([this] {
        Pesquisar1->setEnabled(WordSearch);
        ui_->Word_Search->clear();
        ui_->Panel1->setVisible(WordSearch);
        // The pattern is bound before openQuery() runs. Without WordSearch nothing is bound, so
        // the caller's text must do without that parameter.
        if (WordSearch) {
            ui_->Word_Search->setFocus(Qt::OtherFocusReason);
            bindPattern();
        } else {
            ui_->DBGrid1->setFocus(Qt::OtherFocusReason);
        }
        openQuery();
    });
}

MatchMode TF_PesquisaGlobal::matchMode() const {
    if (ui_->RadioButton2->isChecked())
        return MatchMode::StartsWith;
    if (ui_->RadioButton3->isChecked())
        return MatchMode::EndsWith;
    return MatchMode::Contains;
}

void TF_PesquisaGlobal::bindPattern() {
    Query.param(QStringLiteral("WordSearch"))
        .setString(wordSearchPattern(ui_->Word_Search->text(), matchMode()));
}

// The caller can replace the public Query's text between openings, so the rewrite is tried each
// time; setSql is skipped when it changes nothing.
void TF_PesquisaGlobal::openQuery() {
    Query.close();
    const QStringList caseless = wordSearchIgnoringCase(Query.sql());
    if (caseless != Query.sql())
        Query.setSql(caseless);
    Query.open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    bindPattern();
    openQuery();
}

// The lines are joined into one text for sortByTitleText: "select a" and "from b" become "select
// a\r\nfrom b\r\n". The old lines are copied first, so that a sort the database refuses can be
// undone.
void TF_PesquisaGlobal::SortByTitle(const QString& fieldName) {
    const WaitCursor wait;
    const QStringList previous = Query.sql();
    QString text;
    for (const QString& line : previous)
        text += line + QStringLiteral("\r\n");
    // Parameter values are kept by name across the change of text.
    Query.setSql({sortByTitleText(text, fieldName)});
    try {
        openQuery();
    } catch (const std::exception&) {
        showMessage(MessageKind::Error, QCoreApplication::translate("TF_PesquisaGlobal", "Erro no filtro!"),
                    MessageButtons::Ok, {}, this);
        // The old text is reopened before Abort ends the click, so the grid lists rows again. If
        // this reopening fails too, its own exception leaves instead of Abort.
        Query.setSql(previous);
        openQuery();
        throw Abort{};
    }
}

} // namespace qalta::framework

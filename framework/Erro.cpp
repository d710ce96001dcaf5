#include "framework/Erro.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "ui_Erro.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>

namespace qalta::framework {

namespace {

const QString kAccountingFailure = QStringLiteral("CTB_ONLINE");
const QString kLineEnd = QStringLiteral("\r\n");

// Deletes a per-error window once its pending events are done.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

void runStatement(const QStringList& lines) {
    db::Query query;
    query.setSql(lines);
    query.execSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TF_Erro>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    ui_->Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WidgetShortcut); // the key itself is handled in keyPressEvent
    ui_->Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ui_->Memo1->viewport()->mapToGlobal(at)); });
    ui_->Memo1->installEventFilter(this);
    retranslate();

    connectGuarded(ui_->SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connectGuarded(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                   &TF_Erro::Copiarinformaestcnicas1Click);
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::retranslate() {
    Copiarinformaestcnicas1->setText(QCoreApplication::translate("TF_Erro", "Copiar informações técnicas"));
    Fechar1->setText(QCoreApplication::translate("TF_Erro", "Fechar"));
}

void TF_Erro::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        retranslate();
    }
    QDialog::changeEvent(event);
}

void TF_Erro::Translate(const std::exception& error) noexcept {
    const QString message = QString::fromUtf8(error.what());
    const auto* databaseError = dynamic_cast<const db::DatabaseError*>(&error);
    if (databaseError == nullptr || !databaseError->isConnectionLoss()) {
        TranslateText(message);
        return;
    }
    try {
        // The server that would word the error is out of reach: the user reads what happened and what to
        // do, the server's own text stays in the technical information. A login refused is no loss: the
        // user reads that it failed and the server's reason.
        if (const auto* login = dynamic_cast<const db::LoginFailed*>(&error))
            present(loginFailedText(login->reason()), message);
        else
            present(connectionLossText(), message);
    } catch (...) {
    }
}

QString TF_Erro::loginFailedText(const QString& reason) {
    return QCoreApplication::translate("TF_Erro", "O login no banco de dados falhou.\nMotivo: %1")
        .arg(reason);
}

QString TF_Erro::connectionLossText() {
    // The next statement logs in again, on the module's own connection or on the host's.
    return QCoreApplication::translate("TF_Erro", "A conexão com o banco de dados foi perdida.\n"
                                                  "Repita a operação: a conexão será refeita.");
}

void TF_Erro::TranslateText(const QString& message) noexcept {
    try {
        if (message.contains(kAccountingFailure))
            listAccountingInconsistencies();
        else
            showWording(message);
    } catch (...) {
        // Recording or clearing the inconsistencies failed (the connection may be gone): the user
        // still learns what went wrong, in the raw words of the original error.
        try {
            showMessage(MessageKind::Error, message);
        } catch (...) {
        }
    }
}

QString TF_Erro::wordingFor(const QString& message) const {
    db::Query query;
    query.sql() << QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem");
    query.param(QStringLiteral("1")).setString(message);
    query.open();
    return query.fieldByName(QStringLiteral("mensagem")).asString();
}

void TF_Erro::showWording(const QString& message) {
    QString wording;
    try {
        wording = wordingFor(message);
    } catch (const std::exception&) {
        // Without the database's wording the raw text is still better than no message at all.
        wording = message;
    }
    present(wording, message);
}

void TF_Erro::present(QString wording, const QString& technical) {
    if (isVisible()) {
        // An error while this very window is up (from a handler behind its modal loop).
        showMessage(MessageKind::Error, wording);
        return;
    }
    sMensagemTecnica_ = technical;
    wording.replace(kLineEnd, QStringLiteral("\n"));
    ui_->Memo1->setPlainText(wording);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}

void TF_Erro::listAccountingInconsistencies() {
    runStatement({QStringLiteral("CALL PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia()")});
    std::exception_ptr listingFailure;
    {
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, LaterDeleter> list;
        try {
            list.reset(new TF_ProcessarContabilizacaoInconsistencia());
            list->Q_Inconsistencia.close();
            list->Q_Inconsistencia.open();
            if (!list->Q_Inconsistencia.isEmpty())
                list->exec();
        } catch (...) {
            listingFailure = std::current_exception();
        }
    }
    // The server-side records go whatever happened to the list.
    runStatement({QStringLiteral("DO $$BEGIN"),
                  QStringLiteral("  CALL PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia();"),
                  QStringLiteral("  DELETE FROM QALTA_FIS.INCONSISTENCIA_CONTABILIZACAO;"),
                  QStringLiteral("END$$")});
    if (listingFailure)
        std::rethrow_exception(listingFailure);
}

QString TF_Erro::messageText() const {
    return ui_->Memo1->toPlainText();
}

QString TF_Erro::technicalInformation() const {
    // The memo's text as lines, each ending in CR LF (none for an empty memo).
    QString memoText;
    const QString shown = ui_->Memo1->toPlainText();
    if (!shown.isEmpty())
        for (const QString& line : shown.split(QLatin1Char('\n')))
            memoText += line + kLineEnd;
    const QStringList entries{
        QCoreApplication::translate("TF_Erro", "****** Mensagem Exibida ******"), memoText, QString(),
        QCoreApplication::translate("TF_Erro", "****** Mensagem Técnica ******"), sMensagemTecnica_};
    QString text;
    for (const QString& entry : entries)
        text += entry + kLineEnd;
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    QGuiApplication::clipboard()->setText(technicalInformation());
}

// The read-only memo would keep Enter and Esc to itself.
bool TF_Erro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Erro::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        guarded([this] { SpeedButton1Click(); });
        return;
    case Qt::Key_Escape:
        // Only Enter, OK and the menu close this window.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace qalta::framework

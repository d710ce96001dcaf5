#pragma once

// The module's single place where errors reach the user. Translate is the application-wide handler of
// unhandled errors: it shows the wording the database gives for the raw text (keeping the raw text as
// technical information to copy), or, for an accounting posting failure ("CTB_ONLINE"), lists the
// accounting inconsistencies instead. A lost connection and a failed login of the module's own
// connection are said in the module's words (the server cannot word them). It never throws.

#include <QDialog>
#include <exception>
#include <memory>

class QAction;
class QMenu;

namespace Ui {
class TF_Erro;
}

namespace qalta::framework {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    void Translate(const std::exception& error) noexcept;
    // The same for a raw error text.
    void TranslateText(const QString& message) noexcept;

    void SpeedButton1Click() { accept(); }
    void Copiarinformaestcnicas1Click();
    // What Copiarinformaestcnicas1Click puts on the clipboard.
    QString technicalInformation() const;

    QString messageText() const;
    const QString& sMensagemTecnica() const { return sMensagemTecnica_; }

    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The texts the code sets, again after a change of language.
    void retranslate();
    void showWording(const QString& message);
    // Shows `wording` to the user and keeps `technical` for the technical information.
    void present(QString wording, const QString& technical);
    static QString connectionLossText();
    static QString loginFailedText(const QString& reason);
    void listAccountingInconsistencies();
    QString wordingFor(const QString& message) const;

    std::unique_ptr<Ui::TF_Erro> ui_;
    QString sMensagemTecnica_;
};

} // namespace qalta::framework

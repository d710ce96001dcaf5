#pragma once

// The user in the next save dialog (Qt's own file dialog, as on the offscreen platform): what folder it
// opened in, then a file name typed and Enter, or Esc.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace qalta::test {

// What the dialog showed when it opened.
struct SaveDialogSeen {
    bool opened = false;
    QString folder;
    QLocale locale = QLocale::c();
};

// Answers the next modal file dialog: `file` (a full path) typed over the suggested name and Enter, or
// Esc when `file` is empty. Call before the action that opens the dialog; `seen` must outlive it.
inline void answerNextSaveDialog(SaveDialogSeen& seen, const QString& file) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, file, tries = 0]() mutable {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            if (++tries == 250) // five seconds: the test sees opened == false
                poll->deleteLater();
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen.opened = true;
        seen.folder = dialog->directory().absolutePath();
        seen.locale = dialog->locale();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (file.isEmpty() || name == nullptr) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, file);
        // The list of names that match what was typed may be open over the field: Enter closes it
        // first, as it does for the user, and the next Enter saves.
        const QPointer<QFileDialog> open(dialog);
        for (int enter = 0; enter < 3 && open && open->isVisible(); ++enter) {
            QTest::keyClick(name, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    });
    poll->start();
}

// A user whose home folder is new: no documents folder yet, nothing remembered. Qt's own file dialog
// is used, as on a desk without a platform dialog. Puts HOME back when it goes.
class FreshHome {
public:
    FreshHome() : previous_(qgetenv("HOME")) {
        qputenv("HOME", QFile::encodeName(folder_.path()));
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    }
    ~FreshHome() {
        qputenv("HOME", previous_);
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    QString path(const QString& relative = {}) const {
        return relative.isEmpty() ? folder_.path() : QDir(folder_.path()).filePath(relative);
    }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

} // namespace qalta::test

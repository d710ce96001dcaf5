/*
 * Keeps a user's window placements and last file dialog folder in one INI file. rememberPlacement
 * attaches an event filter that reads and writes the window's geometry as it is shown and hidden.
 * Each access opens its own QSettings through userSettings, and a temporary one writes its pending
 * change when it is destroyed at the end of the statement.
 */
#include "framework/UserSettings.h"

#include "framework/Guard.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace qalta::framework {

namespace {

const QString kFileDialogFolderKey = QStringLiteral("arquivos/pasta");

QString placementKey(const QWidget* window) {
    return QStringLiteral("janelas/%1/geometria").arg(windowKey(window));
}

// Restores on every showing (a shared dialog is shown many times) and keeps on every hiding.
class PlacementKeeper : public QObject {
public:
    explicit PlacementKeeper(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("PlacementKeeper"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous show and hide events come from the window system, as on minimising and
        // restoring; they neither move the window nor overwrite the kept placement.
        if (watched == window_ && !event->spontaneous()) {
            if (event->type() == QEvent::Show)
                guarded([this] { restore(); });
            else if (event->type() == QEvent::Hide)
                guarded([this] { keep(); });
        }
        return false;
    }

private:
    void restore() {
        const QByteArray kept = userSettings()->value(placementKey(window_)).toByteArray();
        if (!kept.isEmpty())
            window_->restoreGeometry(kept);
    }
    void keep() { userSettings()->setValue(placementKey(window_), window_->saveGeometry()); }

    QWidget* window_;
};

} // namespace

std::unique_ptr<QSettings> userSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Qalta"),
                                       QStringLiteral("Compras"));
}

QString windowKey(const QWidget* window) {
    const QString className = QString::fromLatin1(window->metaObject()->className());
    // For qalta::framework::TF_Erro the last colon is at index 17, so mid(18) gives TF_Erro. With
    // no colon, lastIndexOf gives -1 and mid(0) keeps the whole name.
    return className.mid(className.lastIndexOf(u':') + 1);
}

void rememberPlacement(QWidget* window) {
    // A repeated call finds the first keeper by its object name and adds no second filter.
    if (window->findChild<QObject*>(QStringLiteral("PlacementKeeper"), Qt::FindDirectChildrenOnly) == nullptr)
        new PlacementKeeper(window);
}

QString fileDialogFolder() {
    const QString last = userSettings()->value(kFileDialogFolderKey).toString();
    // A folder that no longer exists is passed over for the documents folder, or home.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void prepareFileDialogFolder(const QString& suggestedFile) {
    QDir().mkpath(QFileInfo(suggestedFile).absolutePath());
}

void rememberFileDialogFolder(const QString& chosenFile) {
    // An empty name, as a cancelled file dialog returns, leaves the earlier folder in place.
    if (!chosenFile.isEmpty())
        userSettings()->setValue(kFileDialogFolderKey, QFileInfo(chosenFile).absolutePath());
}

} // namespace qalta::framework

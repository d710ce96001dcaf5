#include "framework/UserSettings.h"

#include "framework/Guard.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace qalta::framework {

namespace {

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
    return className.mid(className.lastIndexOf(u':') + 1);
}

void rememberPlacement(QWidget* window) {
    if (window->findChild<QObject*>(QStringLiteral("PlacementKeeper"), Qt::FindDirectChildrenOnly) == nullptr)
        new PlacementKeeper(window);
}

} // namespace qalta::framework

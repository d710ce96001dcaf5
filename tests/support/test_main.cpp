// Test entry point: a Qt application object (widgets or core only) around GoogleTest.
#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <memory>

#ifdef QALTA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// Every test starts as a user who never used the module: what windows and grids remember (the user's
// configuration folder) goes to a folder of the test's own, also for the programs a test starts.
class FreshUserConfiguration : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        folder_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_->path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_->path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_->path());
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

} // namespace

int main(int argc, char** argv) {
    // The harness runs windows offscreen; QALTA_TEST_QPA picks another platform (xcb for screenshots).
    if (const QByteArray platform = qgetenv("QALTA_TEST_QPA"); !platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshUserConfiguration);
    return RUN_ALL_TESTS();
}

// Test entry point: a Qt application object (widgets or core only) around GoogleTest.
#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

#ifdef QALTA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // The harness runs windows offscreen; QALTA_TEST_QPA picks another platform (xcb for screenshots).
    if (const QByteArray platform = qgetenv("QALTA_TEST_QPA"); !platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

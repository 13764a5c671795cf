// Widget tests run on Qt's offscreen platform unless a display platform is chosen.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("nvc11");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#ifdef QUORIN_GUI_TEST
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    quorin::testing::isolateUserFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    // As the program does: Qt has just taken the user's locale for the C runtime.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}

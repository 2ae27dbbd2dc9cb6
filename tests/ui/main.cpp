// The window tests run without a display and never touch the user's
// settings folder.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/forms/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kelvane::forms::Application->Initialize(argc, argv);
    const int rc = RUN_ALL_TESTS();
    kelvane::forms::Application->DestroyForms();
    return rc;
}

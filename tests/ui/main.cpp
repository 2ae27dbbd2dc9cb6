// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window tests run without a display and never touch the user's
// settings folder.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kelvane::forms::Application->Initialize(argc, argv);
    // A box or dialog that a test did not answer fails it instead of waiting
    // for a click that never comes.
    using namespace kelvane::forms;
    setMessageResponder([](const MessageRequest& r) {
        ADD_FAILURE() << "unanswered message box: " << r.text.toStdString();
        return r.buttons.empty() ? MsgButton::Ok : r.buttons.back();
    });
    setOpenResponder([](const OpenRequest& r) -> std::optional<QString> {
        ADD_FAILURE() << "unanswered open dialog: " << r.title.toStdString();
        return std::nullopt;
    });
    const int rc = RUN_ALL_TESTS();
    kelvane::forms::Application->DestroyForms();
    return rc;
}

// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/forms/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdlib>

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/guard.h"

namespace kelvane::forms {

namespace {

TApplication theApplication;

void applyClassicLook() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);

    QPalette pal;
    const QColor face = buttonFaceColor();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, face);
        pal.setColor(group, QPalette::Button, face);
        pal.setColor(group, QPalette::Midlight, face);
        pal.setColor(group, QPalette::Light, Qt::white);
        pal.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        pal.setColor(group, QPalette::Dark, QColor(128, 128, 128));
        pal.setColor(group, QPalette::Shadow, QColor(64, 64, 64));
        pal.setColor(group, QPalette::Base, windowColor());
        pal.setColor(group, QPalette::AlternateBase, face);
        pal.setColor(group, QPalette::WindowText, windowTextColor());
        pal.setColor(group, QPalette::Text, windowTextColor());
        pal.setColor(group, QPalette::ButtonText, windowTextColor());
        pal.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        pal.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    pal.setColor(QPalette::Disabled, QPalette::Window, face);
    pal.setColor(QPalette::Disabled, QPalette::Button, face);
    pal.setColor(QPalette::Disabled, QPalette::Base, face);
    pal.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::Shadow, QColor(64, 64, 64));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    QApplication::setPalette(pal);

    // The dialog font of the classic desktop, or the nearest narrow sans.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

// The toolkit's own words (file dialog, edit menu) in French, when the
// toolkit's French catalogue is installed.
void installFrenchTexts() {
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("kelvaneToolkitFrench");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

TApplication* const Application = &theApplication;

QColor buttonFaceColor() { return QColor(212, 208, 200); }
QColor windowColor() { return QColor(255, 255, 255); }
QColor windowTextColor() { return QColor(0, 0, 0); }

QString titleFromExecutable(const QString& path) {
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    // Programs are installed in lower case here: "kelvane" is titled "Kelvane".
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void handleException(std::exception_ptr e) noexcept {
    try {
        QString message;
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            message = QString::fromUtf8(ex.what());
        } catch (...) {
            message = QStringLiteral("Exception inconnue");
        }
        Application->ShowException(message);
    } catch (...) {
        // The error box itself failed: nothing more can be shown.
    }
}

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // This runs among the static destructors, after the toolkit's own globals
    // may be gone: destroying a window or the toolkit's application object
    // now would crash. Whatever is left (only when the process ends in an
    // unusual way) is left to the operating system.
    for (Owned& owned : forms_) owned.forget();
    forms_.clear();
    mainForm_ = nullptr;
    (void)ownApp_.release();
}

void TApplication::endOwnApplication() {
    // Forms must go before the toolkit's application object.
    DestroyForms();
    ownApp_.reset();
}

void TApplication::Initialize(int& argc, char** argv) {
    if (!QApplication::instance()) {
        ownApp_ = std::make_unique<QApplication>(argc, argv);
        // A program that returns from main without Run still has its forms
        // and our application object: end them at exit, before the toolkit
        // globals made while the application object was built are destroyed
        // (exit handlers run in the reverse order of their registration).
        static const bool registered = std::atexit([] { Application->endOwnApplication(); }) == 0;
        (void)registered;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    applyClassicLook();
    installFrenchTexts();
    QString exe = QCoreApplication::applicationFilePath();
    if (exe.isEmpty() && argc > 0) exe = QString::fromLocal8Bit(argv[0]);
    title_ = titleFromExecutable(exe);
    terminated_ = false;
}

void TApplication::registerForm(TForm* form, std::function<void()> forget) {
    forms_.push_back({form, std::move(forget)});
    if (!mainForm_) mainForm_ = form;
}

void TApplication::Run() {
    if (!terminated_ && mainForm_) {
        mainForm_->show();
        mainForm_->raise();
        mainForm_->activateWindow();
        RunLoop();
    }
    endOwnApplication();
}

int TApplication::RunLoop() {
    terminated_ = false;
    return QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    // exit(), not quit(): quit() would first ask every window to close.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

void TApplication::ShowException(const QString& message) {
    showMessage(MessageRequest{MsgType::Error, title_, errorBoxText(message), {MsgButton::Ok}});
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        Owned owned = std::move(forms_.back());
        forms_.pop_back();
        if (owned.form == mainForm_) mainForm_ = nullptr;
        owned.forget();
        delete owned.form;
    }
    mainForm_ = nullptr;
}

} // namespace kelvane::forms

// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object: initialisation, the forms it owns, the event loop,
// termination, its title and the top-level error box.
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QApplication;

namespace kelvane::forms {

class TForm;

// The executable's file name up to its first dot, its first letter in upper
// case and every other in lower case: "/opt/KELVANE.EXE" and
// "/usr/bin/kelvane" give "Kelvane".
QString titleFromExecutable(const QString& path);

// The error box text: the message, with a full stop added when its last
// character comes after "." in character order.
QString errorBoxText(const QString& message);

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates the toolkit's application (unless one exists), applies the
    // classic look and takes the title from the executable's name.
    void Initialize(int& argc, char** argv);

    // Creates a form, hidden, owned by the application; the first one
    // created is the main form. `reference` is cleared when it is destroyed.
    template <class T>
    void CreateForm(T*& reference) {
        T* form = new T();
        reference = form;
        registerForm(form, [&reference] { reference = nullptr; });
    }

    // Shows the main form, runs the event loop until Terminate, then
    // destroys the forms.
    void Run();
    // The event loop alone (returns when Terminate is called).
    int RunLoop();
    // Ends the event loop at once; no close handler runs.
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }

    QString Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    TForm* MainForm() const noexcept { return mainForm_; }

    // The top-level error box: error icon, one "OK" button, the title as
    // caption.
    void ShowException(const QString& message);

    // Destroys every form the application owns, last created first.
    void DestroyForms();

private:
    void registerForm(TForm* form, std::function<void()> forget);
    // The forms, then the toolkit's application object if we made it.
    void endOwnApplication();

    struct Owned {
        TForm* form;
        std::function<void()> forget;
    };
    std::unique_ptr<QApplication> ownApp_;
    std::vector<Owned> forms_;
    TForm* mainForm_ = nullptr;
    QString title_;
    bool terminated_ = false;
};

extern TApplication* const Application;

// The classic desktop colours the forms use.
QColor buttonFaceColor();
QColor windowColor();
QColor windowTextColor();

} // namespace kelvane::forms

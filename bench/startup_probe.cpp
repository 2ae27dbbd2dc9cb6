// Start-up probe: starts exactly as the program does (initialisation, the main
// window, the hidden about window, the event loop) and ends the run as soon as
// the main window's client area has been painted once, writing the moment it
// was on its output. Timed from outside by the benchmark, it is the start-up a
// user waits for. Exit status 0 when the paint happened, 1 when it never came.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "platform/forms/application.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

namespace {

using kelvane::forms::Application;

bool peint = false;

// Tells the benchmark when the first paint was through: the monotonic clock,
// shared by every process, in nanoseconds, on the standard output.
void signalerPeinture() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch()).count();
    std::printf("peint %lld\n", static_cast<long long>(ns));
    std::fflush(stdout);
}

// Ends the event loop once the first paint is through: the end is queued, so
// it runs after the paint cycle (flush included) has returned.
class FinApresPeinture : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !peint) {
            peint = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    signalerPeinture();
                    Application->Terminate();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    Application->CreateForm(Kelvane);
    Application->CreateForm(apropos);
    FinApresPeinture fin;
    Kelvane->client()->installEventFilter(&fin);
    // A window that never paints must not hang the benchmark.
    QTimer::singleShot(10000, QCoreApplication::instance(), [] { Application->Terminate(); });
    Application->Run();
    return peint ? 0 : 1;
}

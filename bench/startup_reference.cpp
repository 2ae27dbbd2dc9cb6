// Start-up reference: a plain application with one empty window of the given
// outer size ("WIDTHxHEIGHT", the main window's), ended as soon as it has been
// painted once, writing the moment it was on its output, as the start-up probe
// does. Exit status 0 when the paint happened, 1 when it never came, 2 on a
// bad argument.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

bool peint = false;

// Tells the benchmark when the first paint was through: the monotonic clock,
// shared by every process, in nanoseconds, on the standard output.
void signalerPeinture() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch()).count();
    std::printf("peint %lld\n", static_cast<long long>(ns));
    std::fflush(stdout);
}

class FinApresPeinture : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !peint) {
            peint = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    signalerPeinture();
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

int main(int argc, char** argv) {
    int largeur = 0, hauteur = 0;
    if (argc < 2 || std::sscanf(argv[1], "%dx%d", &largeur, &hauteur) != 2 || largeur <= 0 || hauteur <= 0) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT\n", argc > 0 ? argv[0] : "kelvane_startup_reference");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(largeur, hauteur);
    FinApresPeinture fin;
    fenetre.installEventFilter(&fin);
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    fenetre.show();
    app.exec();
    return peint ? 0 : 1;
}

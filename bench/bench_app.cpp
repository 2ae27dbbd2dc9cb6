// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the whole program through its windows, each beside a reference
// measured in the same run:
//   start-up, whole process: from starting the program to its first painted
//                                               main window (BM_DemarrageProcessus, the
//                                               kelvane_startup_probe program, vs
//                                               BM_DemarrageProcessusReference, a plain
//                                               program with an empty window of the same
//                                               size); what a user waits for. The time to
//                                               the end of the process is a counter
//   windows created in-process: the two windows created and the main one
//                                               painted in an already running process
//                                               (BM_Demarrage vs BM_DemarrageReference:
//                                               an empty window of the same size); the
//                                               windows' own cost, without the toolkit's
//                                               start-up
//   open and load of a 256 KiB ROM             (BM_Ouvrir vs BM_OuvrirReference:
//                                               the same single-byte reads, raw)
//   save with the gauge                        (BM_Enregistrer vs BM_EnregistrerReference:
//                                               the same single-byte writes and flush, raw)
// A summary of the ratios (ours / reference, medians when repeated) closes
// the run. Runs offscreen unless QT_QPA_PLATFORM says otherwise, with the
// settings folder in a temporary folder of its own.
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "scratch.h"

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

extern char** environ;

namespace {

using namespace kelvane::forms;
using Horloge = std::chrono::steady_clock;

constexpr std::size_t kTailleRom = 256u << 10;
constexpr std::int32_t kSignature = 0x2000;
constexpr std::int32_t kPo2 = 0x10000, kPo3 = 0x20000;
constexpr int kOctets2 = 255 * 8, kOctets3 = 255 * 10;

// The settings folder with its version table and the ROM it recognises,
// made before the application starts and removed at exit.
struct Donnees : DossierBanc {
    std::string rom;

    Donnees() : DossierBanc("kelvane-bench-app") {
        rom = dossier + "/ams.89u";

        std::vector<char> octets = remplissage(kTailleRom);
        std::memcpy(&octets[kSignature], "V201", 4);
        std::ofstream(rom, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
        std::ofstream(dossier + "/kelvane.ini", std::ios::binary)
            << "[89u]\nnombre=1\nver1=V201\npos1=0x2000\npo11=1\npo21=" << kPo2 << "\npo31=" << kPo3 << "\n";
    }
};

Donnees* donnees = nullptr;

// Every message box is answered and counted: in these runs any box means
// something failed (an error box, or the ROM not recognised).
int boitesVues = 0;
std::string derniereBoite;

bool boiteApparue(int avant, benchmark::State& state) {
    if (boitesVues == avant) return false;
    state.SkipWithError(("message box: " + derniereBoite).c_str());
    return true;
}

// Sees the first paint event reaching a widget.
class GuetPeinture : public QObject {
public:
    bool peint = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) peint = true;
        return QObject::eventFilter(o, e);
    }
};

// Shows `fenetre` and runs the event loop until `surface` has been painted
// once (the paint cycle, flush included, completes before this returns).
bool montrerEtAttendrePeinture(QWidget* fenetre, QWidget* surface) {
    GuetPeinture guet;
    surface->installEventFilter(&guet);
    fenetre->show();
    const auto limite = Horloge::now() + std::chrono::seconds(5);
    while (!guet.peint && Horloge::now() < limite) QCoreApplication::processEvents(QEventLoop::AllEvents);
    surface->removeEventFilter(&guet);
    return guet.peint;
}

void detruireFenetres() {
    Application->DestroyForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Minor page faults of the process so far: touching fresh memory for the
// windows' images and backing stores is a large part of a start-up.
long fautesDePage() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double secondesDepuis(Horloge::time_point t0) { return std::chrono::duration<double>(Horloge::now() - t0).count(); }

int ouvrirBrut(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("open " + chemin);
    return fd;
}

// The main window's outer size, measured once (for the same-size reference).
QSize tailleFenetrePrincipale() {
    static const QSize taille = [] {
        Application->CreateForm(Kelvane);
        montrerEtAttendrePeinture(Kelvane, Kelvane->client());
        const QSize s = Kelvane->size();
        detruireFenetres();
        return s;
    }();
    return taille;
}

// --- start-up ---------------------------------------------------------------

void BM_Demarrage(benchmark::State& state) {
    const int avant = boitesVues;
    long fautes = 0;
    for (auto _ : state) {
        etat = kelvane::EtatPolice{};
        const long f0 = fautesDePage();
        const auto t0 = Horloge::now();
        Application->CreateForm(Kelvane);
        Application->CreateForm(apropos);
        const bool peint = montrerEtAttendrePeinture(Kelvane, Kelvane->client());
        state.SetIterationTime(secondesDepuis(t0));
        fautes += fautesDePage() - f0;
        detruireFenetres();
        if (!peint) {
            state.SkipWithError("main window never painted");
            break;
        }
    }
    state.counters["page_faults"] = benchmark::Counter(double(fautes), benchmark::Counter::kAvgIterations);
    boiteApparue(avant, state);
}
BENCHMARK(BM_Demarrage)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DemarrageReference(benchmark::State& state) {
    const QSize taille = tailleFenetrePrincipale();
    long fautes = 0;
    for (auto _ : state) {
        const long f0 = fautesDePage();
        const auto t0 = Horloge::now();
        auto* fenetre = new QWidget(nullptr, Qt::Window);
        fenetre->setFixedSize(taille);
        const bool peint = montrerEtAttendrePeinture(fenetre, fenetre);
        state.SetIterationTime(secondesDepuis(t0));
        fautes += fautesDePage() - f0;
        delete fenetre;
        QCoreApplication::processEvents();
        if (!peint) {
            state.SkipWithError("window never painted");
            break;
        }
    }
    state.counters["page_faults"] = benchmark::Counter(double(fautes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DemarrageReference)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- start-up, whole process -----------------------------------------------------

// Runs `programme` with `arguments`, offscreen, the settings folder being the
// benchmark's own, and waits for it. Its output gives the moment of its first
// paint; its error output is kept in a file for the failure message.
struct Lancement {
    double peinture = 0; // seconds from the start to the first paint
    double fin = 0;      // seconds from the start to the end of the process
    long fautes = 0;     // the child's minor page faults
    double cpu = 0;      // the child's user + system time, seconds
    std::string erreur;  // empty when the child ended with status 0
};

Lancement lancer(const char* programme, const std::vector<std::string>& arguments) {
    Lancement l;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_CONFIG_HOME=" + donnees->dossier);
    std::vector<char*> envp, argv;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{programme};
    args.insert(args.end(), arguments.begin(), arguments.end());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // One short line comes back, well within a pipe's buffer: reading it
    // after the child has ended cannot block the child.
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) {
        l.erreur = "pipe";
        return l;
    }
    const std::string journal = donnees->dossier + "/sonde.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    const auto t0 = Horloge::now();
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, programme, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    if (rc != 0) {
        ::close(tube[0]);
        l.erreur = std::string("cannot start ") + programme + ": " + std::strerror(rc);
        return l;
    }
    int statut = 0;
    rusage u{};
    while (::wait4(pid, &statut, 0, &u) < 0 && errno == EINTR) {}
    l.fin = secondesDepuis(t0);
    std::string sortie;
    char tampon[256];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) sortie.append(tampon, std::size_t(n));
    ::close(tube[0]);
    // The child's steady clock is the same monotonic clock as ours.
    long long ns = 0;
    if (std::sscanf(sortie.c_str(), "peint %lld", &ns) == 1)
        l.peinture = std::chrono::duration<double>(Horloge::time_point(std::chrono::nanoseconds(ns)) - t0).count();
    l.fautes = u.ru_minflt;
    l.cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
        l.erreur = std::string(programme)
                   + (WIFEXITED(statut) ? " exited with status " + std::to_string(WEXITSTATUS(statut))
                                        : " killed by signal " + std::to_string(WTERMSIG(statut)));
        std::ifstream f(journal);
        std::string ligne, derniere;
        while (std::getline(f, ligne))
            if (!ligne.empty()) derniere = ligne;
        if (!derniere.empty()) l.erreur += ": " + derniere;
    } else if (l.peinture <= 0 || l.peinture > l.fin) {
        l.erreur = std::string(programme) + " did not report its first paint";
    }
    return l;
}

void mesurerLancements(benchmark::State& state, const char* programme, const std::vector<std::string>& arguments) {
    long fautes = 0;
    double cpu = 0, fin = 0;
    for (auto _ : state) {
        const Lancement l = lancer(programme, arguments);
        if (!l.erreur.empty()) {
            state.SkipWithError(l.erreur.c_str());
            break;
        }
        state.SetIterationTime(l.peinture);
        fin += l.fin;
        fautes += l.fautes;
        cpu += l.cpu;
    }
    state.counters["exit_ms"] = benchmark::Counter(fin * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["page_faults"] = benchmark::Counter(double(fautes), benchmark::Counter::kAvgIterations);
}

void BM_DemarrageProcessus(benchmark::State& state) { mesurerLancements(state, KELVANE_STARTUP_PROBE, {}); }
BENCHMARK(BM_DemarrageProcessus)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DemarrageProcessusReference(benchmark::State& state) {
    const QSize taille = tailleFenetrePrincipale();
    mesurerLancements(state, KELVANE_STARTUP_REFERENCE,
                      {std::to_string(taille.width()) + "x" + std::to_string(taille.height())});
}
BENCHMARK(BM_DemarrageProcessusReference)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- open and load ------------------------------------------------------------

void BM_Ouvrir(benchmark::State& state) {
    const ScopedOpenResponder dialogue(
        [](const OpenRequest&) -> std::optional<QString> { return QString::fromLocal8Bit(donnees->rom.c_str()); });
    const int avant = boitesVues;
    for (auto _ : state) {
        etat = kelvane::EtatPolice{};
        Application->CreateForm(Kelvane);
        Application->CreateForm(apropos);
        if (!montrerEtAttendrePeinture(Kelvane, Kelvane->client())) {
            state.SkipWithError("main window never painted");
            break;
        }
        QCoreApplication::processEvents();

        const auto t0 = Horloge::now();
        try {
            Kelvane->OuvrirClick();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.SetIterationTime(secondesDepuis(t0));

        const bool charge = !Kelvane->Ouvrir->isEnabled();
        detruireFenetres();
        if (boiteApparue(avant, state)) break;
        if (!charge) {
            state.SkipWithError("ROM not loaded");
            break;
        }
    }
}
BENCHMARK(BM_Ouvrir)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OuvrirReference(benchmark::State& state) {
    std::uint8_t octets[kOctets2 + kOctets3];
    for (auto _ : state) {
        const int fd = ouvrirBrut(donnees->rom);
        char sig[4];
        ::lseek(fd, kSignature, SEEK_SET);
        benchmark::DoNotOptimize(::read(fd, sig, 4));
        ::lseek(fd, kPo2, SEEK_SET);
        for (int k = 0; k < kOctets2; ++k) benchmark::DoNotOptimize(::read(fd, &octets[k], 1));
        ::lseek(fd, kPo3, SEEK_SET);
        for (int k = kOctets2; k < kOctets2 + kOctets3; ++k) benchmark::DoNotOptimize(::read(fd, &octets[k], 1));
        ::close(fd);
        benchmark::DoNotOptimize(octets);
    }
}
BENCHMARK(BM_OuvrirReference)->UseRealTime()->Unit(benchmark::kMicrosecond);

// --- save with the gauge ------------------------------------------------------

void BM_Enregistrer(benchmark::State& state) {
    const ScopedOpenResponder dialogue(
        [](const OpenRequest&) -> std::optional<QString> { return QString::fromLocal8Bit(donnees->rom.c_str()); });
    const int avant = boitesVues;
    etat = kelvane::EtatPolice{};
    Application->CreateForm(Kelvane);
    Application->CreateForm(apropos);
    if (!montrerEtAttendrePeinture(Kelvane, Kelvane->client())) {
        state.SkipWithError("main window never painted");
        detruireFenetres();
        return;
    }
    Kelvane->OuvrirClick();
    QCoreApplication::processEvents();
    if (boiteApparue(avant, state) || Kelvane->Ouvrir->isEnabled()) {
        if (!state.error_occurred()) state.SkipWithError("ROM not loaded");
        detruireFenetres();
        return;
    }

    // Every notification must still reach the gauge.
    std::int64_t notifications = 0;
    Kelvane->barre->onProgress = [&notifications](int) { ++notifications; };
    for (auto _ : state) {
        etat.modifie = 1;
        try {
            Kelvane->EnregistrerClick();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    const bool cache = !Kelvane->barre->isVisible();
    Kelvane->barre->onProgress = nullptr;
    detruireFenetres();
    if (boiteApparue(avant, state)) return;
    if (!cache) state.SkipWithError("gauge still shown after saving");
    if (state.iterations() > 0 && notifications != std::int64_t(state.iterations()) * (kOctets2 + kOctets3 + 1))
        state.SkipWithError("gauge missed progress notifications");
}
BENCHMARK(BM_Enregistrer)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_EnregistrerReference(benchmark::State& state) {
    // The regions' current bytes, written back as they are.
    std::uint8_t octets[kOctets2 + kOctets3];
    {
        const int fd = ouvrirBrut(donnees->rom);
        const bool lu = ::pread(fd, octets, kOctets2, kPo2) == kOctets2
                        && ::pread(fd, octets + kOctets2, kOctets3, kPo3) == kOctets3;
        ::close(fd);
        if (!lu) {
            state.SkipWithError("short read");
            return;
        }
    }
    for (auto _ : state) {
        const int fd = ouvrirBrut(donnees->rom);
        ::lseek(fd, kPo2, SEEK_SET);
        for (int k = 0; k < kOctets2; ++k) benchmark::DoNotOptimize(::write(fd, &octets[k], 1));
        ::lseek(fd, kPo3, SEEK_SET);
        for (int k = kOctets2; k < kOctets2 + kOctets3; ++k) benchmark::DoNotOptimize(::write(fd, &octets[k], 1));
        ::fsync(fd); // as our save, which is done once its bytes are on the disk
        ::close(fd);
    }
}
BENCHMARK(BM_EnregistrerReference)->UseRealTime()->Unit(benchmark::kMicrosecond);

// --- summary -----------------------------------------------------------------

// The console output, remembering each benchmark's time (the median when
// repeated) for the closing summary.
class Resume : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string nom = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") medianes_[nom] = r.GetAdjustedRealTime();
            } else {
                simples_[nom] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void imprimer() const {
        struct Paire {
            const char* quoi;
            const char* nous;
            const char* reference;
            double cible; // 0: no target
        };
        const Paire paires[] = {
            {"start-up, whole process", "BM_DemarrageProcessus", "BM_DemarrageProcessusReference", 1.2},
            {"windows created in-process", "BM_Demarrage", "BM_DemarrageReference", 0},
            {"open and load", "BM_Ouvrir", "BM_OuvrirReference", 0},
            {"save with the gauge", "BM_Enregistrer", "BM_EnregistrerReference", 3.0},
        };
        std::printf("\n%-26s %14s %14s %8s %8s\n", "ours / reference (us)", "ours", "reference", "ratio", "target");
        for (const Paire& p : paires) {
            const double a = temps(p.nous), b = temps(p.reference);
            if (a < 0 || b <= 0) {
                std::printf("%-26s %14s\n", p.quoi, "not measured");
                continue;
            }
            const double ratio = a / b;
            char cible[32] = "-";
            if (p.cible > 0)
                std::snprintf(cible, sizeof cible, "%.1fx %s", p.cible, ratio <= p.cible ? "met" : "MISSED");
            std::printf("%-26s %14.1f %14.1f %7.2fx %s\n", p.quoi, a, b, ratio, cible);
        }
        std::fflush(stdout);
    }

private:
    double temps(const std::string& nom) const {
        if (auto m = medianes_.find(nom); m != medianes_.end()) return m->second;
        if (auto s = simples_.find(nom); s != simples_.end()) return s->second;
        return -1;
    }
    std::map<std::string, double> medianes_;
    std::map<std::string, double> simples_;
};

// The offscreen platform warns on every fixed-size window it shows; that
// noise (and its cost) is not the program's.
QtMessageHandler gestionnairePrecedent = nullptr;
void filtrerMessages(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (gestionnairePrecedent) gestionnairePrecedent(type, contexte, message);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Donnees d;
    donnees = &d;
    // Never the user's own settings folder.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(d.dossier));

    gestionnairePrecedent = qInstallMessageHandler(filtrerMessages);
    // Ours, so it goes after the windows and before the data folder.
    QApplication app(argc, argv);
    Application->Initialize(argc, argv);
    int rc = 0;
    {
        const ScopedMessageResponder boites([](const MessageRequest& r) {
            ++boitesVues;
            derniereBoite = r.text.toStdString();
            return r.buttons.empty() ? MsgButton::Ok : r.buttons.front();
        });
        const ScopedOpenResponder dialogue([](const OpenRequest&) -> std::optional<QString> { return std::nullopt; });
        Resume resume;
        if (benchmark::RunSpecifiedBenchmarks(&resume) == 0) rc = 1;
        resume.imprimer();
        Application->DestroyForms();
    }
    benchmark::Shutdown();
    return rc;
}

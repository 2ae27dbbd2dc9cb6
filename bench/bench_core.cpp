// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the core data path, each beside a raw reference run in the same
// process: the same single-byte reads and writes made with plain system calls.
//   lookup: a 50-entry version table          (BM_Recherche vs BM_RechercheBrute)
//   open and load of a 2 MiB ROM              (BM_OuvrirEtCharger vs BM_OuvrirEtChargerBrut)
//   save of both regions, flushed to the disk (BM_Enregistrer vs BM_EnregistrerBrut)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "scratch.h"

#include "core/rom_font_file.h"
#include "core/version_table.h"
#include "platform/bytefile.h"

namespace {

using namespace kelvane;

constexpr int kEntrees = 50;
constexpr std::size_t kTailleRom = 2u << 20;
constexpr std::int32_t kPo2 = 0x100000, kPo3 = 0x140000;

std::int32_t positionSignature(int i) { return 4096 * i; }

// The scratch ROM and table, made once and removed at exit.
struct Donnees : DossierBanc {
    std::string rom;
    std::string table;

    Donnees() : DossierBanc("kelvane-bench") {
        rom = dossier + "/ams.89u";
        table = dossier + "/kelvane.ini";

        std::vector<char> octets = remplissage(kTailleRom);
        // Every entry's signature stands at its offset; only the last one's
        // recognition value is set, so the whole table is always walked.
        std::string t = "[89u]\nnombre=" + std::to_string(kEntrees) + "\n";
        for (int i = 1; i <= kEntrees; ++i) {
            const std::string sig = "V" + std::string(i < 10 ? "00" : "0") + std::to_string(i);
            std::memcpy(&octets[std::size_t(positionSignature(i))], sig.data(), 4);
            const std::string n = std::to_string(i);
            t += "ver" + n + "=" + sig + "\npos" + n + "=0x" +
                 [&] {
                     char b[16];
                     std::snprintf(b, sizeof b, "%X", unsigned(positionSignature(i)));
                     return std::string(b);
                 }()
                 + "\npo1" + n + "=" + (i == kEntrees ? "1" : "0") + "\npo2" + n + "=" + std::to_string(kPo2) + "\npo3"
                 + n + "=" + std::to_string(kPo3) + "\n";
        }
        std::ofstream(rom, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
        std::ofstream(table, std::ios::binary) << t;
    }
};

const Donnees& donnees() {
    static const Donnees d;
    return d;
}

int ouvrirBrut(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("open " + chemin);
    return fd;
}

void BM_Recherche(benchmark::State& state) {
    const ProfileFile table(donnees().table);
    ByteFile rom;
    rom.open(donnees().rom);
    for (auto _ : state) {
        Positions pos;
        benchmark::DoNotOptimize(chercherVersion(table, "89u", rom, pos));
    }
}
BENCHMARK(BM_Recherche);

void BM_RechercheBrute(benchmark::State& state) {
    const int fd = ouvrirBrut(donnees().rom);
    for (auto _ : state) {
        int trouve = 0;
        for (int i = 1; i <= kEntrees; ++i) {
            char b[4];
            ::lseek(fd, positionSignature(i), SEEK_SET);
            if (::read(fd, b, 4) == 4 && b[0] == 'V') ++trouve;
        }
        benchmark::DoNotOptimize(trouve);
    }
    ::close(fd);
}
BENCHMARK(BM_RechercheBrute);

void BM_OuvrirEtCharger(benchmark::State& state) {
    const ProfileFile table(donnees().table);
    RomFontFile rom;
    Police police;
    for (auto _ : state) {
        if (!rom.ouvrirEtCharger(table, donnees().rom, police)) state.SkipWithError("not recognised");
        benchmark::DoNotOptimize(police.octets().data());
    }
}
BENCHMARK(BM_OuvrirEtCharger);

void BM_OuvrirEtChargerBrut(benchmark::State& state) {
    std::uint8_t octets[4590];
    for (auto _ : state) {
        const int fd = ouvrirBrut(donnees().rom);
        for (int i = 1; i <= kEntrees; ++i) {
            char b[4];
            ::lseek(fd, positionSignature(i), SEEK_SET);
            benchmark::DoNotOptimize(::read(fd, b, 4));
        }
        ::lseek(fd, kPo2, SEEK_SET);
        for (int k = 0; k < 2040; ++k) benchmark::DoNotOptimize(::read(fd, &octets[k], 1));
        ::lseek(fd, kPo3, SEEK_SET);
        for (int k = 2040; k < 4590; ++k) benchmark::DoNotOptimize(::read(fd, &octets[k], 1));
        ::close(fd);
        benchmark::DoNotOptimize(octets);
    }
}
BENCHMARK(BM_OuvrirEtChargerBrut);

void BM_Enregistrer(benchmark::State& state) {
    const ProfileFile table(donnees().table);
    RomFontFile rom;
    Police police;
    if (!rom.ouvrirEtCharger(table, donnees().rom, police)) {
        state.SkipWithError("not recognised");
        return;
    }
    int dernier = 0;
    const Progression progression{[&](int m) { dernier = m; }, [&](int v) { dernier = v; },
                                  [&](int v) { dernier = v; }};
    for (auto _ : state) {
        rom.enregistrer(police, progression);
        benchmark::DoNotOptimize(dernier);
    }
}
BENCHMARK(BM_Enregistrer);

void BM_EnregistrerBrut(benchmark::State& state) {
    std::uint8_t octets[4590];
    std::memset(octets, 0x2A, sizeof octets);
    for (auto _ : state) {
        const int fd = ouvrirBrut(donnees().rom);
        ::lseek(fd, kPo2, SEEK_SET);
        for (int k = 0; k < 2040; ++k) benchmark::DoNotOptimize(::write(fd, &octets[k], 1));
        ::lseek(fd, kPo3, SEEK_SET);
        for (int k = 2040; k < 4590; ++k) benchmark::DoNotOptimize(::write(fd, &octets[k], 1));
        ::fsync(fd); // a save is done once its bytes are on the device
        ::close(fd);
    }
}
BENCHMARK(BM_EnregistrerBrut);

} // namespace

BENCHMARK_MAIN();

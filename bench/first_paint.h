// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared by the two start-up programs: watches a widget for its first paint,
// then, once that paint cycle has returned, writes the moment (monotonic
// clock, shared by every process, in nanoseconds) on the standard output and
// runs `fin`, which ends the program's event loop.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

class PremierePeinture : public QObject {
public:
    explicit PremierePeinture(std::function<void()> fin) : fin_(std::move(fin)) {}
    bool peint() const { return peint_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !peint_) {
            peint_ = true;
            // Queued, so it runs after the paint cycle (flush included).
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count();
                    std::printf("peint %lld\n", static_cast<long long>(ns));
                    std::fflush(stdout);
                    fin_();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> fin_;
    bool peint_ = false;
};

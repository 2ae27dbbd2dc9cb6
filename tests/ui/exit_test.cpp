// SPDX-FileCopyrightText: 2026 Équipe Kelvane <kelvane@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Ending a program that initialised the application but never ran the event
// loop: the exit must be clean whatever was made before it.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(FinSansBoucle, LeProgrammeSeTermineSansErreur) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* quoi : {"initialise", "fenetres", "affichees"}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(KELVANE_EXIT_HELPER), {QString::fromLatin1(quoi)});
        ASSERT_TRUE(p.waitForStarted(10000)) << quoi << ": " << p.errorString().toStdString();
        ASSERT_TRUE(p.waitForFinished(30000)) << quoi;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << quoi << ": crashed at exit";
        EXPECT_EQ(p.exitCode(), 0) << quoi;
    }
}

} // namespace

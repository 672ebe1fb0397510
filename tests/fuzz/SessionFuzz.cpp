// The fuzz target: one input is one whole editing session. Its bytes build a
// slot on disk (the eleven files in every length and shape, with bytes of the
// demo game changed, links among them that lead outside the slot or to another
// of the slot's names, game files and backups alike, and sparse files of
// 64 GiB) and a script of commands with typed answers, store, staff, roster
// and sub edits among them,
// run through the editing session as the windows run it; some Saves meet a
// full disk at a byte budget the input picks.
// The script checks after every step that no byte is lost and nothing outside
// the slot folder was read or changed. Any crash, hang, read or write outside
// an image, or broken promise ends the run.
//
//   kelpmark-fuzz --write-seeds=DIR   writes the seed corpus into DIR and ends
//   kelpmark-fuzz DIR [libFuzzer options]
//   kelpmark-fuzz FILE                runs one input, writing each step as it runs
#include "support/ScriptedSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> Games;
// Inputs given as files are run to be looked at: their steps are written out.
bool Trace = false;

int WriteSeeds(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return 1;
    const auto inputs = ScriptedSession::SeedInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        QFile file(QStringLiteral("%1/seed-%2").arg(folder).arg(i + 1, 2, 10, QLatin1Char('0')));
        const auto size = static_cast<qint64>(inputs[i].size());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(inputs[i].data()), size) != size)
            return 1;
    }
    std::printf("%zu seeds written to %s\n", inputs.size(), qPrintable(folder));
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* const option = "--write-seeds=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], option, std::strlen(option)) == 0)
            std::exit(WriteSeeds(QString::fromLocal8Bit((*argv)[i] + std::strlen(option))));
    }
    for (int i = 1; i < *argc; ++i) {
        if ((*argv)[i][0] != '-' && QFileInfo(QString::fromLocal8Bit((*argv)[i])).isFile())
            Trace = true;
    }
    Games = std::make_unique<QTemporaryDir>();
    if (!Games->isValid()) {
        std::fputs("kelpmark-fuzz: no temporary folder\n", stderr);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString gameDir = Games->path() + QStringLiteral("/game");
    QDir(gameDir).removeRecursively();
    QDir().mkpath(gameDir);
    ScriptedSession::InputChoices choices({data, size});
    const ScriptedSession::Report report = ScriptedSession::Run(gameDir, choices, Trace ? &std::cerr : nullptr);
    if (!report.faults.empty()) {
        std::fputs(ScriptedSession::Describe(report).c_str(), stderr);
        std::abort();
    }
    return 0;
}

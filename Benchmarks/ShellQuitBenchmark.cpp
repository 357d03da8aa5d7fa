// Quit to exit of the real application with the stand-in core running (SIGTERM, offscreen, in a fresh
// home), beside the stand-in core's own exit once its input closes.
#include "BenchmarkMain.h"
#include "TestSupport/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csignal>

namespace {

// Waits until `marker` appears on the chosen output channel and returns false once the limit has
// passed. The limit is checked between waits of up to 100 ms, so a call can overrun it slightly.
bool readUntil(QProcess& process, bool fromError, const QByteArray& marker, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    // Output is collected over all reads, because a marker may arrive split, such as "Kern be" in
    // one read and "reit" in the next.
    QByteArray seen;
    while (timer.elapsed() < limitMs) {
        process.waitForReadyRead(100);
        // Reading happens whether or not the wait reported data. The other channel is left in the
        // process object's buffer.
        seen += fromError ? process.readAllStandardError() : process.readAllStandardOutput();
        if (seen.contains(marker))
            return true;
    }
    return false;
}

void BM_QuitWithStandInCoreRunning(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir root(QStringLiteral("/tmp/dzbench-XXXXXX"));
        QDir(root.path()).mkpath(QStringLiteral("run"));
        // A runtime directory is expected to be open to its owner only (mode 0700), while the mode
        // mkpath leaves depends on the umask.
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                                            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Starts empty, so the application sees just the five variables inserted here and nothing
        // of the session the benchmark runs in.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The ready marker is looked for on standard error below, so the log has to go there.
        environment.insert(QStringLiteral("DZ_LOG_STDERR"), QStringLiteral("1"));
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(TestSupport::bundleDir() + QStringLiteral("/dodizavudi"), {});
        // Launch is over before the timer starts, so only the quit is measured. On a timeout the
        // benchmark is marked as failed, and the QProcess destructor ends the application.
        if (!readUntil(app, true, "Kern bereit", 30000)) {
            state.SkipWithError("the core did not start");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        ::kill(pid_t(app.processId()), SIGTERM);
        // Blocks until the process has exited, so the time runs from sending the signal to the
        // exit being noticed here.
        app.waitForFinished(10000);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_QuitWithStandInCoreRunning)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StandInCoreExitOnInputClose(benchmark::State& state)
{
    // The path is the same for each run, so it is worked out once outside the loop.
    const QString core = TestSupport::bundleDir() + QStringLiteral("/Resources/core");
    for (auto _ : state) {
        QTemporaryDir root;
        QProcess node;
        // No environment is set for this process, so unlike the application above it inherits the
        // benchmark's own.
        node.start(core + QStringLiteral("/node"),
                              {core + QStringLiteral("/lumo-health-core.mjs"),
                                          QStringLiteral("--user-data"),
                                              root.filePath(
                                                  QStringLiteral("user")),
                                                  QStringLiteral("--app-data"), root.path(),
                                                      QStringLiteral("--system-locale"),
                                                          QStringLiteral("C"), QStringLiteral("--app-version"),
                                                                                              QStringLiteral("0.1.0")});
        // The quotes belong to the marker: it matches a quoted string in the core's standard
        // output, not the bare word.
        if (!readUntil(node, false, "\"ready\"", 30000)) {
            state.SkipWithError("the core did not start");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        // Closing the channel gives the core end of file on its standard input, the event whose
        // handling is timed here. It must come after the ready marker, or startup would be part of
        // the result.
        node.closeWriteChannel();
        node.waitForFinished(10000);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
// Manual time keeps the start of each process out of the result; the fixed count limits how many
// processes are started.
BENCHMARK(BM_StandInCoreExitOnInputClose)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // No GUI application is needed here, because the windows belong to the child process.
    QCoreApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}

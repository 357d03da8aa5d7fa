/*
 * Runs real shell commands as child processes and checks how they are started, fed, signalled,
 * reported and reaped. Most tests go through startShell(), which records the `ended` signal in a
 * Run; waitUntil() then waits for that record to be filled. Two tests split the start into spawn()
 * and adopt() to cover the time in which a child has no owner yet. Whether a child was reaped is
 * read from /proc, where its entry stays until then.
 */
#include "Platform/ChildProcess.h"
#include "TestSupport/RunTask.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Platform;

namespace {

// A child together with the end it reported: exit code or signal number, and whether a signal
// ended it. `end` stays empty until `ended` arrives.
struct Run {
    std::unique_ptr<ChildProcess> child;
    std::optional<std::pair<int, bool>> end;
};

const QMap<QString, QString> pathOnly{{u"PATH"_qs, u"/usr/bin:/bin"_qs}};

std::unique_ptr<Run> startShell(const QString& command, const QMap<QString, QString>& environment = pathOnly)
{
    // On the heap because the lambda below keeps a raw pointer to it; the address stays the same
    // when the unique_ptr is returned.
    auto run = std::make_unique<Run>();
    QString error;
    run->child = ChildProcess::start(u"/bin/sh"_qs, {u"-c"_qs, command}, environment, &error);
    EXPECT_TRUE(run->child) << qPrintable(error);
    if (run->child)
        QObject::connect(run->child.get(), &ChildProcess::ended, run->child.get(),
                         [r = run.get()](int status, bool bySignal) {
                             r->end = {status, bySignal};
                         });
    return run;
}

// Reads until every writer has closed its end of the pipe, so it blocks while the child keeps the
// pipe open. It closes the descriptor itself; callers must not use it again.
QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// `status` is the exit code, or the signal's number when `bySignal` is true.
struct EndCase {
    const char* name;
    QString command;
    int status;
    bool bySignal;
};

class ChildProcessEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChildProcessEnds, ReportStatusAndWhetherASignalEndedIt)
{
    auto run = startShell(GetParam().command);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return run->end.has_value(); }));
    EXPECT_EQ(run->end->first, GetParam().status);
    EXPECT_EQ(run->end->second, GetParam().bySignal);
    EXPECT_FALSE(run->child->isRunning());
}

// 255 is the highest code a process can exit with. `$$` is the shell's own process id, so the last
// command ends the shell by SIGTERM, number 15.
INSTANTIATE_TEST_SUITE_P(Cases, ChildProcessEnds,
                         ::testing::Values(EndCase{"exitZero", u"exit 0"_qs, 0, false},
                                           EndCase{"exitCode", u"exit 3"_qs, 3, false},
                                           EndCase{"highExitCode", u"exit 255"_qs, 255, false},
                                           EndCase{"killedBySignal", u"kill -TERM $$"_qs, 15, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ChildProcess, PassesExactlyTheGivenEnvironmentAndKeepsTheWorkingFolder)
{
    // env is called by its full path because the environment given here has no PATH.
    auto run = startShell(u"/usr/bin/env; pwd"_qs, {{u"A"_qs, u"1"_qs}, {u"B"_qs, u"x y"_qs}});
    const QByteArray out = readAll(run->child->takeStandardOutput());
    QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // pwd runs last, so its line is the last one; taking it off leaves only the variables for the
    // comparison below.
    EXPECT_EQ(lines.takeLast(), QDir::currentPath());
    lines.removeIf([](const QString& line) { return line.startsWith(u"PWD="_qs); }); // set by the shell itself
    EXPECT_EQ(lines, (QStringList{u"A=1"_qs, u"B=x y"_qs}));
}

TEST(ChildProcess, ConnectsAllThreePipes)
{
    auto run = startShell(u"read line; echo \"out:$line\"; echo \"err:$line\" >&2"_qs);
    const int in = run->child->takeStandardInput();
    ASSERT_EQ(::write(in, "hi\n", 3), 3);
    ::close(in);
    // This read ends when the shell exits. The short error line waits in its own pipe meanwhile,
    // so reading one after the other does not block.
    EXPECT_EQ(readAll(run->child->takeStandardOutput()), "out:hi\n");
    EXPECT_EQ(readAll(run->child->takeStandardError()), "err:hi\n");
    EXPECT_TRUE(TestSupport::waitUntil([&] { return run->end.has_value(); }));
}

TEST(ChildProcess, SignalsReachOnlyTheRunningChild)
{
    // A shell runs a trap only after the current foreground command has finished, so the short
    // sleeps let it react within about 50 ms.
    auto run = startShell(u"trap 'exit 7' TERM; while :; do sleep 0.05; done"_qs);
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(200)); // let the trap be set
    EXPECT_TRUE(run->child->isRunning());
    EXPECT_TRUE(run->child->terminate());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return run->end.has_value(); }));
    // The trap turns the signal into an ordinary exit with 7, hence `false` for an end by signal.
    EXPECT_EQ(*run->end, std::make_pair(7, false));
    // Once the end is reported, both calls refuse: the process id is free by then and could belong
    // to another process.
    EXPECT_FALSE(run->child->terminate());
    EXPECT_FALSE(run->child->kill());

    // This shell ignores TERM, but KILL can be neither ignored nor trapped, so it ends by signal 9
    // with no need to wait for the trap.
    auto stubborn = startShell(u"trap '' TERM; while :; do sleep 0.05; done"_qs);
    EXPECT_TRUE(stubborn->child->kill());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return stubborn->end.has_value(); }));
    EXPECT_EQ(*stubborn->end, std::make_pair(9, true));
}

TEST(ChildProcess, AChildOutlivingItsOwnerIsReapedWhenItEnds)
{
    // exec puts sleep in the shell's place under the same process id, and 0.2 s keeps it running
    // while its owner is destroyed.
    auto run = startShell(u"exec sleep 0.2"_qs);
    const QString entry = u"/proc/%1"_qs.arg(run->child->pid());
    run->child.reset();
    // An unreaped child keeps its /proc entry as a zombie.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !QFile::exists(entry); }));
}

// In /proc/<pid>/stat the state follows the program name in parentheses, as in `123 (sh) Z 1`. A
// file that cannot be opened, as after reaping, counts as no zombie.
bool isZombie(pid_t pid)
{
    QFile stat(u"/proc/%1/stat"_qs.arg(pid));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
}

TEST(ChildProcess, AChildSpawnedBeforeItsOwnerReportsAnEndThatCameFirst)
{
    std::optional<ChildProcess::Spawned> spawned =
        ChildProcess::spawn(u"/bin/sh"_qs, {u"-c"_qs, u"exit 4"_qs}, pathOnly);
    ASSERT_TRUE(spawned);
    const pid_t pid = spawned->pid();
    // Makes sure the child has ended before anything owns it, so adopt() meets an end that has
    // already happened.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return isZombie(pid); }));
    std::unique_ptr<ChildProcess> child = ChildProcess::adopt(std::move(*spawned));
    EXPECT_TRUE(child->isRunning()) << "not reaped before the event loop reports it";
    std::optional<std::pair<int, bool>> end;
    QObject::connect(child.get(), &ChildProcess::ended, child.get(), [&](int status, bool bySignal) {
        end = {status, bySignal};
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return end.has_value(); }));
    EXPECT_EQ(*end, std::make_pair(4, false));
    EXPECT_FALSE(QFile::exists(u"/proc/%1"_qs.arg(pid)));
}

TEST(ChildProcess, AChildSpawnedButNeverAdoptedIsKilledAndReapedWhenDropped)
{
    std::optional<ChildProcess::Spawned> spawned =
        ChildProcess::spawn(u"/bin/sh"_qs, {u"-c"_qs, u"exec sleep 30"_qs}, pathOnly);
    ASSERT_TRUE(spawned);
    const QString entry = u"/proc/%1"_qs.arg(spawned->pid());
    ASSERT_TRUE(QFile::exists(entry));
    // The next line checks without waiting, so dropping the object has to kill and reap the child
    // before it returns. The 30 s sleep would otherwise still be running.
    spawned.reset();
    EXPECT_FALSE(QFile::exists(entry));
}

TEST(ChildProcess, AMissingProgramIsAStartError)
{
    QString error;
    // The failure comes back from start() itself, as a null pointer and an error text, not later
    // through `ended`.
    EXPECT_EQ(ChildProcess::start(u"/nonexistent/program"_qs, {}, {}, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

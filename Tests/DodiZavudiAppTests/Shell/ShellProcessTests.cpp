// The real application, offscreen, in a temporary home, from a copy of the bundle whose core is the
// scripted fake core.
#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Each test has its own root folder with a bundle copy, a home and a runtime folder, and starts
// real processes in it. What they did is seen only from outside: in the files of the user data
// folder, the link socket, the instance lock, standard error and the exit state.
class ShellProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The -a keeps links and permission bits, so the copied programs stay executable. The
        // target must not exist yet, or cp would put the copy inside it.
        ASSERT_EQ(QProcess::execute(u"cp"_s, {u"-a"_s, TestSupport::bundleDir(), bundle()}), 0);
        const QString core = bundle() + u"/Resources/core/lumo-health-core.mjs"_s;
        // QFile::copy does not overwrite, so the bundle's own core has to go first.
        QFile::remove(core);
        ASSERT_TRUE(QFile::copy(TestSupport::fixturesDir() + u"/cores/fake-core.mjs"_s, core));
        QDir().mkpath(root.filePath(u"run"_s));
        // A runtime folder under XDG_RUNTIME_DIR must be open to its owner alone, mode 0700.
        QFile::setPermissions(root.filePath(u"run"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(userData());
    }

    void TearDown() override
    {
        for (QProcess* app : apps) {
            // The apps end before the cores, so that no app is left to start another core after
            // the list of pids is read.
            if (app->state() != QProcess::NotRunning) {
                app->kill();
                app->waitForFinished(3000);
            }
            delete app;
        }
        // A killed app has no chance to stop its core, so the cores are ended by their recorded
        // pids. For one that has already ended the call just fails.
        for (const qint64 pid : corePids())
            ::kill(pid_t(pid), SIGKILL);
    }

    QString bundle() const { return root.filePath(u"bundle"_s); }
    QString home() const { return root.filePath(u"home"_s); }
    QString userData() const { return home() + u"/.local/share/Lumo Health"_s; }
    QString linkSocket() const { return home() + u"/Library/Application Support/Bramwick/link/health.sock"_s; }
    QString instanceLock() const { return root.filePath(u"run/ch.bramwick.lumo.health.lock"_s); }

    // Call this before launch, so that the script is in place when the core starts. An empty
    // object scripts one launch with no special behaviour.
    void script(const QJsonObject& launch)
    {
        QFile file(userData() + u"/script.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{u"launches"_s, QJsonArray{launch}}}).toJson());
    }

    QProcess* launch(const QStringList& arguments)
    {
        auto* app = new QProcess;
        // Begins empty instead of copying the tester's environment, so no display, locale or real
        // home folder from there reaches the app.
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, qEnvironmentVariable("PATH"));
        environment.insert(u"HOME"_s, home());
        environment.insert(u"XDG_RUNTIME_DIR"_s, root.filePath(u"run"_s));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"DZ_LOG_STDERR"_s, u"1"_s);
        app->setProcessEnvironment(environment);
        app->setProcessChannelMode(QProcess::SeparateChannels);
        app->start(bundle() + u"/dodizavudi"_s, arguments);
        apps.append(app);
        return app;
    }

    // Each line of the file is a JSON object with the pid of one started core, so the size of the
    // list counts starts, not cores still running. Without a file the list is empty.
    QList<qint64> corePids() const
    {
        QList<qint64> pids;
        QFile file(userData() + u"/launches.jsonl"_s);
        if (!file.open(QIODevice::ReadOnly))
            return pids;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                pids.append(QJsonDocument::fromJson(line).object().value(u"pid"_s).toInteger());
        return pids;
    }

    // Running, not merely a zombie that nobody has reaped yet.
    static bool alive(qint64 pid)
    {
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The process name stands in parentheses and may itself contain spaces or parentheses, so
        // the last one is searched. The state letter follows two characters on: in "42 (node) Z 1"
        // the parenthesis is at 8 and the Z at 10.
        const qsizetype close = line.lastIndexOf(')');
        return close > 0 && close + 2 < line.size() && line[close + 2] != 'Z';
    }

    QString notes() const
    {
        QFile file(userData() + u"/notes.log"_s);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Whether some process holds the single-instance lock now.
    bool lockHeld() const { return QProcess::execute(u"flock"_s, {u"-n"_s, instanceLock(), u"true"_s}) != 0; }

    // Says only that the path exists, not that a process listens on it.
    bool socketExists() const { return ::access(QFile::encodeName(linkSocket()).constData(), F_OK) == 0; }

    // True once the socket exists and exactly one core was recorded, with the app still running at
    // the end. Since the socket and the records are shared by all instances of a test, this suits
    // only the first one.
    bool started(QProcess* app)
    {
        return TestSupport::waitUntil([&] { return socketExists() && corePids().size() == 1; }, 20s) &&
               app->state() == QProcess::Running;
    }

    // Short, so the link socket fits its 103 bytes in the home folder.
    QTemporaryDir root{u"/tmp/dzsh-XXXXXX"_s};
    QList<QProcess*> apps;
};

TEST_F(ShellProcessTest, ASecondLaunchHandsOverAndEndsAtOnceWithoutACore)
{
    script({});
    QProcess* first = launch({});
    ASSERT_TRUE(started(first)) << first->readAllStandardError().toStdString();

    // The three things a second launch can bring: an address, a file and nothing at all.
    const QStringList launches[] = {{u"dodizavudi://withings?code=abc123"_s}, {root.filePath(u"export.zip"_s)}, {}};
    for (const QStringList& arguments : launches) {
        QElapsedTimer timer;
        timer.start();
        QProcess* second = launch(arguments);
        // Waits longer than the 2000 ms allowed below, so a slow handover is reported with its
        // measured time.
        ASSERT_TRUE(second->waitForFinished(5000));
        EXPECT_LT(timer.elapsed(), 2000) << arguments.join(u' ').toStdString();
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_TRUE(second->readAllStandardError().contains("Andere Instanz mit gleicher Kennung läuft, beende mich"));
    }
    EXPECT_EQ(corePids().size(), 1) << "no second core started";
    // Gives the first instance 300 ms to handle and log what it was handed.
    TestSupport::waitUntil([] { return false; }, 300ms);
    // Reading empties the buffer, so the text is kept for both checks.
    const QByteArray log = first->readAllStandardError();
    EXPECT_TRUE(log.contains("Withings-Rückkehr: verworfen")) << "the first took the URL";
    EXPECT_FALSE(log.contains("abc123")) << "no address in any log line";
}

TEST_F(ShellProcessTest, ARelaunchedInstanceOwnsTheLockOnceTheFirstHasEnded)
{
    script({});
    QProcess* first = launch({});
    ASSERT_TRUE(started(first));
    QProcess* relaunched = launch({u"--relaunch"_s});
    // The first instance still holds the lock during this second, so an instance that gave way
    // would have ended by the check below.
    TestSupport::waitUntil([] { return false; }, 1s);
    ASSERT_EQ(relaunched->state(), QProcess::Running) << "a relaunch never gives way";
    ::kill(pid_t(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(6000));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return lockHeld() && socketExists(); }, 5s))
        << "the relaunched instance took the lock and the link";
    EXPECT_EQ(relaunched->state(), QProcess::Running);
}

TEST_F(ShellProcessTest, SIGTERMStopsTheLinkBeforeTheCoreAndNoCoreOutlivesTheApp)
{
    // Neither SIGTERM nor the end of its input ends this core, so only a kill can. The socket path
    // lets it note when the socket has gone.
    script({{u"ignoreSigterm"_s, true}, {u"onStdinEnd"_s, u"ignore"_s}, {u"noteSocket"_s, linkSocket()}});
    QProcess* app = launch({});
    ASSERT_TRUE(started(app));
    // Read while the app still runs, to check the core's fate after the app has ended.
    const qint64 core = corePids().first();
    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(app->processId()), SIGTERM);
    ASSERT_TRUE(app->waitForFinished(8000));
    EXPECT_LT(timer.elapsed(), 5500);
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0);
    // Only a living core can write this note, so the link was removed while the core still ran.
    EXPECT_TRUE(notes().contains(u"socket gone"_s)) << notes().toStdString();
    EXPECT_TRUE(notes().contains(u"SIGTERM"_s)) << "the core was asked to end and ignored it";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !alive(core); }, 1s)) << "the core was killed";
}

} // namespace

/*
 * Runs SecretToolRunner against small shell scripts in place of secret-tool, so each test can
 * choose the exit status, output and delay. The fixture writes the script into a temporary folder,
 * the runner starts it, and the files it leaves there show which arguments and input it got. An
 * add looks up first and stores only after a silent lookup with status 1. The last test covers
 * SecretBytes, the buffer that carries the secrets, without a tool.
 */
#include "Platform/SecretTool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// A stand-in for secret-tool: records its arguments per command and what "store" read from its input.
class SecretToolRunnerTest : public ::testing::Test {
protected:
    // Writes to the same path at each call, so a loop can replace the tool per case. The bodies
    // are shell code for the lookup and store branches and set the exit status.
    QString makeTool(const QString& lookupBody, const QString& storeBody = QStringLiteral("exit 0"))
    {
        const QString path = dir.filePath(QStringLiteral("secret-tool"));
        // Each argument goes on its own line in a file named after the command, such as
        // args-lookup. All places are filled in one pass, so a body containing a percent sign and
        // a digit is not filled again.
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "printf '%s\\n' \"$@\" > \"%1/args-$1\"\n"
                                              "case \"$1\" in\n"
                                              "lookup) %2 ;;\n"
                                              "store) cat > \"%1/stdin\"; %3 ;;\n"
                                              "esac\n")
                                                  .arg(dir.path(), lookupBody, storeBody);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // Gives an empty array for a missing file too, so wasRun is the way to tell that a command
    // never ran.
    QByteArray recorded(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool wasRun(const QString& command) const { return QFile::exists(dir.filePath(QStringLiteral("args-") + command)); }

    QTemporaryDir dir;
};

struct FindCase {
    const char* name;
    const char* lookupBody;
    KeyToolStatus status;
    int toolStatus;
    QByteArray output;
};

} // namespace

TEST_F(SecretToolRunnerTest, FindReadsStatusAndOutput)
{
    // Status 1 means a missing item only while the tool stays silent: text on either output turns
    // it into other. Status 0 counts as found even with nothing printed, and the x printed before
    // exit 1 does not reach the result.
    const FindCase cases[] = {
        {"found", "printf abc; exit 0", KeyToolStatus::found, 0, "abc"},
        {"found empty", "exit 0", KeyToolStatus::found, 0, ""},
        {"no item", "exit 1", KeyToolStatus::missing, 1, ""},
        {"failure explained", "echo 'Cannot autolaunch D-Bus' >&2; exit 1", KeyToolStatus::other, 1, ""},
        {"output with status 1", "printf x; exit 1", KeyToolStatus::other, 1, ""},
        {"other status", "exit 3", KeyToolStatus::other, 3, ""},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        SecretToolRunner runner(makeTool(QString::fromUtf8(c.lookupBody)));
        const KeyToolResult result = runner.find(QStringLiteral("Lumo Health Shared Data Key"), QStringLiteral("v1"));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.toolStatus, c.toolStatus);
        EXPECT_EQ(result.output.view(), c.output);
        EXPECT_EQ(recorded(QStringLiteral("args-lookup")),
                           "lookup\nservice\nLumo Health Shared Data Key\naccount\nv1\n");
    }
}

TEST_F(SecretToolRunnerTest, OutputLargerThanAPipeIsReadWhileWaiting)
{
    // The tool writes 1 MiB, more than a pipe holds by default, and blocks until it is read. A
    // runner that waited for the exit before reading would run into the 5 second limit.
    SecretToolRunner runner(makeTool(QStringLiteral("head -c 1048576 /dev/zero | tr '\\0' a; exit 0")), 5s);
    const KeyToolResult result = runner.find(QStringLiteral("s"), QStringLiteral("v1"));
    ASSERT_EQ(result.status, KeyToolStatus::found);
    EXPECT_EQ(result.output.size(), 1048576);
    EXPECT_EQ(result.output.view().first(4), "aaaa");
}

TEST_F(SecretToolRunnerTest, ToolOverItsLimitIsEndedAndReportedAsTimeout)
{
    // With exec the sleep takes over the shell's process, so a signal to the tool reaches it
    // directly. The second body ignores SIGTERM, in the shell and in the sleep it starts, so
    // asking it to end is not enough.
    for (const char* body : {"exec sleep 30", "trap '' TERM; sleep 30"}) {
        SCOPED_TRACE(body);
        SecretToolRunner runner(makeTool(QString::fromUtf8(body)), 200ms);
        EXPECT_EQ(runner.find(QStringLiteral("s"), QStringLiteral("v1")).status, KeyToolStatus::timeout);
    }
}

TEST_F(SecretToolRunnerTest, MissingToolIsAStartError)
{
    SecretToolRunner runner(dir.filePath(QStringLiteral("no-such-tool")));
    EXPECT_THROW(runner.find(QStringLiteral("s"), QStringLiteral("v1")), KeyToolStartError);
    const SecretBytes secret = SecretBytes::copyOf("k");
    EXPECT_THROW(runner.add(QStringLiteral("s"), QStringLiteral("v1"), QStringLiteral("s"), secret), KeyToolStartError);
}

TEST_F(SecretToolRunnerTest, AddPassesTheSecretOnStandardInputOnly)
{
    // The silent exit 1 reports no item yet, which lets add go on to the store; a successful store
    // then comes back as found.
    SecretToolRunner runner(makeTool(QStringLiteral("exit 1")));
    const SecretBytes secret = SecretBytes::copyOf("00ff00ff");
    const KeyToolResult result =
        runner.add(QStringLiteral("Lumo Health Shared Data Key"),
                                  QStringLiteral("v1"), QStringLiteral("Lumo Health Shared Data Key"), secret);
    EXPECT_EQ(result.status, KeyToolStatus::found);
    EXPECT_EQ(recorded(QStringLiteral("stdin")), "00ff00ff");
    const QByteArray arguments = recorded(QStringLiteral("args-store"));
    EXPECT_EQ(arguments,
              "store\n--label=Lumo Health Shared Data Key\nservice\nLumo Health Shared Data Key\naccount\nv1\n");
    EXPECT_FALSE(arguments.contains("00ff00ff"));
}

TEST_F(SecretToolRunnerTest, AddNeverReplacesAnExistingItem)
{
    struct AddCase {
        const char* name;
        const char* lookupBody;
        const char* storeBody;
        KeyToolStatus status;
        int toolStatus;
        bool stores;
    };
    // A lookup that fails with a message leaves open whether an item exists, so nothing is stored
    // then either. Once the store has run, its own status is reported, such as 5.
    const AddCase cases[] = {
        {"item exists", "printf old; exit 0", "exit 0", KeyToolStatus::exists, 0, false},
        {"lookup fails", "echo locked >&2; exit 1", "exit 0", KeyToolStatus::other, 1, false},
        {"store fails", "exit 1", "exit 5", KeyToolStatus::other, 5, true},
        {"store explained failure", "exit 1", "echo no >&2; exit 1", KeyToolStatus::other, 1, true},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by all cases, so a recording left by an earlier store would make
        // wasRun true for a case that never stored.
        QFile::remove(dir.filePath(QStringLiteral("args-store")));
        SecretToolRunner runner(makeTool(QString::fromUtf8(c.lookupBody), QString::fromUtf8(c.storeBody)));
        const SecretBytes secret = SecretBytes::copyOf("new");
        const KeyToolResult result = runner.add(QStringLiteral("s"), QStringLiteral("v1"), QStringLiteral("s"), secret);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.toolStatus, c.toolStatus);
        // Holds for the first case too: the old secret printed by the lookup is not handed to the
        // caller of add.
        EXPECT_TRUE(result.output.isEmpty());
        EXPECT_EQ(wasRun(QStringLiteral("store")), c.stores);
    }
}

TEST(SecretBytesTest, KeepsItsBytesAcrossGrowthAndMoves)
{
    SecretBytes bytes;
    QByteArray expected;
    // The pieces add up to 190 bytes, 10 of one digit and 90 of two, so the content has to survive
    // repeated growth.
    for (int i = 0; i < 100; ++i) {
        const QByteArray piece = QByteArray::number(i);
        bytes.append(piece);
        expected += piece;
    }
    EXPECT_EQ(bytes.view(), expected);

    SecretBytes moved = std::move(bytes);
    EXPECT_EQ(moved.view(), expected);
    // Reading the source after the move is intended: it must be empty, not merely valid.
    EXPECT_TRUE(bytes.isEmpty());

    EXPECT_EQ(SecretBytes(3).view(), QByteArray(3, '\0'));
    EXPECT_TRUE(SecretBytes::copyOf("abc") == SecretBytes::copyOf("abc"));
    EXPECT_FALSE(SecretBytes::copyOf("abc") == SecretBytes::copyOf("abd"));
    EXPECT_FALSE(SecretBytes::copyOf("abc") == SecretBytes::copyOf("ab"));
}

/*
 * Checks how the stderr output of a core process becomes log records. A table feeds accepted and
 * refused lines to CoreCrashLine::parse, and further tests pin the texts built from crashes, exit
 * states and finished calls. The forwarder tests then use a real pipe: bytes written to one end
 * come back as captured log records and as crash values handed to a callback. They write, close
 * and then wait, because the forwarder reads on a thread of its own.
 */
#include "DodiZavudiKit/Core/CoreCrashLine.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "DodiZavudiKit/Core/CoreStderrForwarder.h"
#include "Platform/Sigpipe.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace DodiZavudiKit;
using CrashKind = CoreCrashLine::Kind;

namespace {

struct CrashCase {
    const char* name;
    QString line;
    // Empty means that parse has to refuse the whole line; a line that merely loses frames still
    // has a value here.
    std::optional<CoreCrashLine> expected;
};

class CoreCrashLineParse : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CoreCrashLineParse, AcceptsOnlyStrictCrashLines)
{
    EXPECT_EQ(CoreCrashLine::parse(GetParam().line), GetParam().expected);
}

// 150 letters and the 10 other characters make 160, the longest frame the cases expect to be kept;
// one character more, as in frame161Dropped, loses the frame.
const QString frame160 = QString(150, u'a') + u"_$.<>[] :/"_qs;
const QString twelveFrames =
    u"[\"f1\",\"f2\",\"f3\",\"f4\",\"f5\",\"f6\",\"f7\",\"f8\",\"f9\",\"f10\",\"f11\",\"f12\"]"_qs;

// A bad name refuses the line, while a bad frame costs just that frame: of the five in
// unsafeFramesDropped the last one stays. An entry that is no text, like the 1 in mixedFrameList,
// empties the frame list but keeps the crash. A fatal member of the wrong type refuses the line
// even beside a usable unhandled member.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreCrashLineParse,
    ::testing::Values(
        CrashCase{"fatalWithoutFrames", uR"({"fatal":"TypeError"})"_qs,
                  CoreCrashLine{CrashKind::fatal, u"TypeError"_qs, {}}},
        CrashCase{"unhandledWithFrames", uR"({"unhandled":"Error","at":["a","b"]})"_qs,
                  CoreCrashLine{CrashKind::unhandled, u"Error"_qs, {u"a"_qs, u"b"_qs}}},
        CrashCase{"fatalWinsOverUnhandled", uR"({"unhandled":"B","fatal":"A"})"_qs,
                  CoreCrashLine{CrashKind::fatal, u"A"_qs, {}}},
        CrashCase{"trailingCrAndOtherMembers", uR"({"fatal":"X","pid":4})"_qs + u"\r"_qs,
                  CoreCrashLine{CrashKind::fatal, u"X"_qs, {}}},
        CrashCase{"name40", uR"({"fatal":")"_qs + QString(40, u'a') + u"\"}"_qs,
                  CoreCrashLine{CrashKind::fatal, QString(40, u'a'), {}}},
        CrashCase{"name41", uR"({"fatal":")"_qs + QString(41, u'a') + u"\"}"_qs, std::nullopt},
        CrashCase{"nameWithUnderscore", uR"({"fatal":"Type_Error"})"_qs, std::nullopt},
        CrashCase{"nameWithDigit", uR"({"fatal":"Error2"})"_qs, std::nullopt},
        CrashCase{"nameWithSpace", uR"({"fatal":"Type Error"})"_qs, std::nullopt},
        CrashCase{"emptyName", uR"({"fatal":""})"_qs, std::nullopt},
        CrashCase{"numericFatalDoesNotFallBack", uR"({"fatal":3,"unhandled":"Error"})"_qs, std::nullopt},
        CrashCase{"frame160Kept", uR"({"fatal":"E","at":[")"_qs + frame160 + u"\"]}"_qs,
                  CoreCrashLine{CrashKind::fatal, u"E"_qs, {frame160}}},
        CrashCase{"frame161Dropped", uR"({"fatal":"E","at":[")"_qs + frame160 + u"x\",\"ok\"]}"_qs,
                  CoreCrashLine{CrashKind::fatal, u"E"_qs, {u"ok"_qs}}},
        CrashCase{"unsafeFramesDropped", uR"x({"fatal":"E","at":["a\\b","a\"b","f(x)","é","-?ok"]})x"_qs,
                  CoreCrashLine{CrashKind::fatal, u"E"_qs, {u"-?ok"_qs}}},
        CrashCase{"firstEightFrames", uR"({"fatal":"E","at":)"_qs + twelveFrames + u"}"_qs,
                  CoreCrashLine{CrashKind::fatal,
                                u"E"_qs,
                                {u"f1"_qs, u"f2"_qs, u"f3"_qs, u"f4"_qs, u"f5"_qs, u"f6"_qs, u"f7"_qs, u"f8"_qs}}},
        CrashCase{"mixedFrameList", uR"({"fatal":"E","at":["a",1]})"_qs, CoreCrashLine{CrashKind::fatal, u"E"_qs, {}}},
        CrashCase{"array", uR"([{"fatal":"E"}])"_qs, std::nullopt},
        CrashCase{"plainText", u"Listening on 3000"_qs, std::nullopt},
        CrashCase{"emptyObject", u"{}"_qs, std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CoreCrashLine, LogTextJoinsFrames)
{
    EXPECT_EQ((CoreCrashLine{CrashKind::fatal, u"TypeError"_qs, {}}).logText(), u"fatal TypeError"_qs);
    EXPECT_EQ((CoreCrashLine{CrashKind::unhandled, u"Error"_qs, {u"a"_qs, u"b"_qs}}).logText(),
              u"unhandled Error at a < b"_qs);
    EXPECT_EQ(CoreExit::describe(0, false), u"status 0, Grund exit"_qs);
    EXPECT_EQ(CoreExit::describe(9, true), u"status 9, Grund signal"_qs);
    EXPECT_EQ(CoreExit::describe(-1, false), u"status -1, Grund exit"_qs);
}

TEST(CoreCallLog, WritesMethodMillisecondsAndCodeAtTheirLevels)
{
    Platform::LogCapture capture;
    const auto log = CoreProcess::logCall(Platform::Logger(u"test"_qs, u"core"_qs));
    // 12.345 comes out with one decimal as 12.3, and without a code the record stays at Debug; the
    // -3 of the next call adds the suffix and raises the level.
    log(u"settings.get"_qs, 12.345, std::nullopt);
    log(u"dashboard.view"_qs, 30000, -3);
    const QList<Platform::LogRecord> records = capture.records();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].level, Platform::LogLevel::Debug);
    EXPECT_EQ(records[0].message, u"settings.get 12.3 ms"_qs);
    EXPECT_EQ(records[1].level, Platform::LogLevel::Default);
    EXPECT_EQ(records[1].message, u"dashboard.view 30000.0 ms Code -3"_qs);
}

TEST(CoreStderrForwarder, LogsCrashLinesInTheClearAndEverythingElseAsPrivate)
{
    Platform::LogCapture capture;
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    QList<CoreCrashLine> crashes;
    CoreStderrForwarder::forward(fds[0], Platform::Logger(u"stderr-test"_qs, u"core"_qs),
                                 [&](const CoreCrashLine& line) { crashes.append(line); });
    // Three finished lines and a tail without a newline: the third has a byte that is not valid
    // UTF-8 and is still logged as private, while the tail yields no record, so three messages are
    // expected below.
    const QByteArray text =
        "token=secret\n{\"fatal\":\"TypeError\",\"at\":[\"main core.mjs:10:5\"]}\n\xff broken\nno newline";
    // The text is short enough for the pipe to take it in one write; closing the writing end then
    // gives the reader its end of input.
    ASSERT_EQ(::write(fds[1], text.constData(), text.size()), text.size());
    ::close(fds[1]);

    // Other code may log during the capture, so the counts and indexes below rest on this
    // subsystem's records alone.
    const auto ours = [&] {
        QList<Platform::LogRecord> records = capture.records();
        records.removeIf([](const Platform::LogRecord& r) { return r.subsystem != u"stderr-test"; });
        return records;
    };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return ours().size() >= 3; }));
    // The condition is never true, so this spends the full 50 ms and lets a surplus fourth record
    // show up in the comparison.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(50)); // nothing more arrives
    QStringList messages;
    for (const Platform::LogRecord& record : ours())
        messages.append(record.message);
    EXPECT_EQ(messages,
              (QStringList{u"<private>"_qs, u"Kern: fatal TypeError at main core.mjs:10:5"_qs, u"<private>"_qs}));
    EXPECT_EQ(ours()[1].level, Platform::LogLevel::Error);
    ASSERT_EQ(crashes.size(), 1);
    EXPECT_EQ(crashes[0].name, u"TypeError"_qs);
}

// A core still writing when the application ends: its forwarder goes with the application, which
// stops the reading thread and closes the pipe, instead of a thread left running into the exit.
TEST(CoreStderrForwarder, StopsWithTheApplication)
{
    // Without this the write at the end would raise SIGPIPE and kill the test process instead of
    // returning -1.
    Platform::ignoreSigpipe();
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    // Forwarders of earlier tests may still be children of the application; taking them out of the
    // second list leaves the one started here.
    const QList<CoreStderrForwarder*> before = qApp->findChildren<CoreStderrForwarder*>(Qt::FindDirectChildrenOnly);
    CoreStderrForwarder::forward(fds[0], Platform::Logger(u"stderr-test"_qs, u"core"_qs), nullptr);
    QList<CoreStderrForwarder*> forwarders = qApp->findChildren<CoreStderrForwarder*>(Qt::FindDirectChildrenOnly);
    for (CoreStderrForwarder* earlier : before)
        forwarders.removeOne(earlier);
    ASSERT_EQ(forwarders.size(), 1);

    // The destructor has to close the reading end before it returns, since the write follows with
    // no wait between.
    delete static_cast<QObject*>(forwarders.front()); // as the application deletes its children
    EXPECT_EQ(::write(fds[1], "x\n", 2), -1) << "the reading end is still open";
    ::close(fds[1]);
}

} // namespace

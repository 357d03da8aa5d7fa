/*
 * Checks how log messages are rendered and which records reach whom. A table of cases runs through
 * SystemLog::render, which fills numbered placeholders and hides private arguments unless asked to
 * show them; later tests write through Logger and read the records back from a LogCapture. The
 * switches for private arguments and debug logging outlast a single call, so a test that turns one
 * on turns it off again before it ends.
 */
#include "Platform/SystemLog.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// One row of the table. `name` becomes part of the test's name, so it must be unique and hold only
// what GoogleTest allows there: letters, digits and underscores.
struct RenderCase {
    const char* name;
    QString format;
    QList<LogArg> args;
    bool showPrivate;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class SystemLogRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(SystemLogRender, WritesArgumentsByTheirPrivacy)
{
    const RenderCase& c = GetParam();
    QString out;
    // Each braced list has its length fixed when compiled, so every argument count needs a case of
    // its own; a row with three arguments fails the test until one is added.
    switch (c.args.size()) {
    case 0:
        out = SystemLog::render(c.format, {}, c.showPrivate);
        break;
    case 1:
        out = SystemLog::render(c.format, {c.args[0]}, c.showPrivate);
        break;
    case 2:
        out = SystemLog::render(c.format, {c.args[0], c.args[1]}, c.showPrivate);
        break;
    default:
        FAIL() << "table holds at most two arguments";
    }
    EXPECT_EQ(out, c.expected);
}

// In argumentNotExpandedAgain the first argument is itself "%2" and must stay plain text:
// replacing one placeholder after the other would turn "%1 %2" into "%2 %2" and then "x x".
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemLogRender,
    ::testing::Values(
        RenderCase{"public", u"Kern gestartet: %1"_qs, {pub(u"1.2.3"_qs)}, false, u"Kern gestartet: 1.2.3"_qs},
        RenderCase{"private", u"Datei: %1"_qs, {priv(u"/home/a/b"_qs)}, false, u"Datei: <private>"_qs},
        RenderCase{"privateShown", u"Datei: %1"_qs, {priv(u"/home/a/b"_qs)}, true, u"Datei: /home/a/b"_qs},
        RenderCase{"mixedOrder", u"%2 vor %1"_qs, {priv(u"geheim"_qs), pub(7)}, false, u"7 vor <private>"_qs},
        RenderCase{"argumentNotExpandedAgain", u"%1 %2"_qs, {pub(u"%2"_qs), pub(u"x"_qs)}, false, u"%2 x"_qs},
        RenderCase{"missingArgumentKept", u"%1 und %3"_qs, {pub(u"a"_qs)}, false, u"a und %3"_qs},
        RenderCase{"percentAlone", u"100% fertig"_qs, {}, false, u"100% fertig"_qs}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SystemLog, CaptureReceivesRecordsWithSubsystemCategoryAndLevel)
{
    LogCapture capture;
    Logger log(u"ch.test.app"_qs, u"core"_qs);
    log.error(u"Kern beendet mit Status %1, Pfad %2"_qs, {pub(9), priv(u"/x"_qs)});

    const QList<LogRecord> records = capture.records();
    ASSERT_EQ(records.size(), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(records[0], (LogRecord{u"ch.test.app"_qs, u"core"_qs, LogLevel::Error,
                                     u"Kern beendet mit Status 9, Pfad <private>"_qs}));
}

TEST(SystemLog, DeveloperSwitchShowsPrivateArguments)
{
    LogCapture capture;
    SystemLog::setShowPrivate(true);
    Logger(u"s"_qs, u"c"_qs).info(u"Wert %1"_qs, {priv(u"42"_qs)});
    SystemLog::setShowPrivate(false);
    Logger(u"s"_qs, u"c"_qs).info(u"Wert %1"_qs, {priv(u"42"_qs)});

    // Read after the switch is off again: the first record keeps the text it was rendered with, so
    // the switch counts at the time of writing.
    const QList<LogRecord> records = capture.records();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].message, u"Wert 42"_qs);
    EXPECT_EQ(records[1].message, u"Wert <private>"_qs);
}

TEST(SystemLog, CaptureStopsReceivingWhenDestroyed)
{
    auto outer = std::make_unique<LogCapture>();
    {
        LogCapture inner;
        Logger(u"s"_qs, u"c"_qs).notice(u"eins"_qs);
        EXPECT_TRUE(inner.contains(u"eins"_qs));
    }
    Logger(u"s"_qs, u"c"_qs).notice(u"zwei"_qs);
    // Both messages arrived here, so a nested capture takes nothing away from the outer one, and
    // its end leaves the outer one attached.
    EXPECT_EQ(outer->records().size(), 2);
}

} // namespace

TEST(SystemLog, TransportIsTheJournalWhenItRunsElseTheSyslogSocketElseNone)
{
    EXPECT_EQ(SystemLog::chooseTransport(true, true), LogTransport::Journal);
    EXPECT_EQ(SystemLog::chooseTransport(true, false), LogTransport::Journal);
    EXPECT_EQ(SystemLog::chooseTransport(false, true), LogTransport::Syslog);
    EXPECT_EQ(SystemLog::chooseTransport(false, false), LogTransport::None);
}

// Every finished call writes a debug record: with debug logging off it must cost nothing beyond the
// in-process sinks, and never reach the system log.
TEST(SystemLog, DebugRecordsReachTheSystemLogOnlyWithDebugLoggingOn)
{
    SystemLog::setDebugEnabled(false);
    EXPECT_FALSE(SystemLog::reachesSystemLog(LogLevel::Debug));
    EXPECT_TRUE(SystemLog::reachesSystemLog(LogLevel::Info));
    EXPECT_TRUE(SystemLog::reachesSystemLog(LogLevel::Error));
    {
        LogCapture capture;
        // A live capture is enough to make debug records wanted although the system log refuses
        // them; once it is gone, isWanted turns false.
        EXPECT_TRUE(SystemLog::isWanted(LogLevel::Debug));
        Logger(u"s"_qs, u"c"_qs).debug(u"Aufruf %1"_qs, {priv(u"x"_qs)});
        EXPECT_TRUE(capture.contains(u"Aufruf <private>"_qs));
    }
    EXPECT_FALSE(SystemLog::isWanted(LogLevel::Debug));
    SystemLog::setDebugEnabled(true);
    EXPECT_TRUE(SystemLog::reachesSystemLog(LogLevel::Debug));
    EXPECT_TRUE(SystemLog::isWanted(LogLevel::Debug));
    SystemLog::setDebugEnabled(false);
}

/*
 * Plays one fixed sequence of calls against the bundled core under two hosts, a node process and
 * the phone's in-process engine, and compares the answers step by step. Each host gets the same
 * key and locale but its own folder. playSequence() sees a host only as a function that takes a
 * method and parameters, so both runs share all of its code. The node run is finished and stopped
 * before the phone run starts, and firstDifference() then names the place where two answers part.
 */
#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"
#include "DodiZavudiKit/IOSApp/IOSAppModel.h"
#include "Platform/BundleInfo.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"
#include "TestSupport/TestPaths.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

using Call = std::function<JSONValue(const QString& method, const JSONValue& params)>;

// The label is shown when a comparison fails, so that the step can be found without counting.
struct Step {
    QString label;
    JSONValue answer;
};

// Gives a default JSONValue both for a missing key and for a value that is not an object, so
// callers need no check of their own.
JSONValue member(const JSONValue& value, const QString& key)
{
    const JSONValue::Object* object = value.ifObject();
    return object ? object->value(key) : JSONValue();
}

JSONValue object(std::initializer_list<std::pair<QString, JSONValue>> members)
{
    JSONValue::Object built;
    for (const auto& [key, value] : members)
        built.insert(key, value);
    return JSONValue(built);
}

// A week of the phone's demo health data, mapped as the importer maps it.
JSONValue importedWeek()
{
    const QTimeZone zone = QTimeZone::utc();
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const SliceDemoSource source(zone);
    const AppleRecordMapper mapper(zone);
    // Runs from the start of the day six days ago to the start of tomorrow, so today is covered
    // whole and the window holds seven days.
    const HealthDayPlan::Interval window{today.addDays(-6).startOfDay(zone), today.addDays(1).startOfDay(zone)};
    JSONValue::Array days;
    // Counts down from 6 to 0, which lists seven days, the oldest first and today last.
    for (int back = 6; back >= 0; --back)
        days.append(JSONValue(today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd"))));
    JSONValue::Array records;
    // Samples for which the mapper gives no record are left out of the call.
    for (const HealthSampleSnapshot& sample : source.samplesIn(window))
        if (const std::optional<AppleRecord> record = mapper.record(sample))
            records.append(record->encode());
    return object(
        {{QStringLiteral("days"), JSONValue(days)}, {QStringLiteral("records"), JSONValue(records)},
                                                     {QStringLiteral("timeZone"), JSONValue(QStringLiteral("UTC"))},
                                                      {QStringLiteral("notify"), JSONValue(false)}});
}

// The recorded sequence: settings, texts, every dashboard period, a backup round trip and an imported
// week, each answer kept with a label that names the step.
QList<Step> playSequence(const Call& call, const QString& folder)
{
    QList<Step> steps;
    // Returns a copy of the answer, so the result stays valid while later steps are added to the
    // list.
    const auto step = [&](const QString& label, const QString& method, const JSONValue& params) {
        steps.append({label, call(method, params)});
        return steps.last().answer;
    };
    step(QStringLiteral("settings"), QStringLiteral("settings.get"), JSONValue::Object{});
    step(QStringLiteral("texts"), QStringLiteral("i18n.messages"),
                                                 object({{QStringLiteral("locale"), JSONValue(QStringLiteral("de"))}}));
    const JSONValue first =
        step(QStringLiteral("dashboard"), QStringLiteral("dashboard.view"),
                                                         object({{QStringLiteral("days"), JSONValue(30)},
                                                                  {QStringLiteral("compare"), JSONValue()}}));
    const JSONValue::Array* ranges = member(first, QStringLiteral("ranges")).ifArray();
    EXPECT_TRUE(ranges && !ranges->isEmpty()) << "the dashboard names no periods";
    if (ranges)
        for (const JSONValue& range : *ranges) {
            const JSONValue days = member(range, QStringLiteral("days"));
            // The period goes into the label, so 30 days reads "dashboard 30"; a value that is not
            // a number shows as -1.
            step(QStringLiteral("dashboard %1").arg(days.ifNumber().value_or(-1)),
                                QStringLiteral("dashboard.view"), object({{QStringLiteral("days"), days},
                                                                           {QStringLiteral("compare"), JSONValue()}}));
        }
    // Creating and restoring share these parameters, so the restore reads the very file just
    // written with the same password. The folder must already exist.
    const JSONValue backup =
        object({{QStringLiteral("path"), JSONValue(QDir(folder).filePath(QStringLiteral("parity.backup")))},
                 {QStringLiteral("password"), JSONValue(QStringLiteral("a long password"))}});
    step(QStringLiteral("backup"), QStringLiteral("backup.create"), backup);
    step(QStringLiteral("restore"), QStringLiteral("backup.restore"), backup);
    step(QStringLiteral("import"), QStringLiteral("health.importAppleDays"), importedWeek());
    // Asks for 7 days, the span of the week just imported, so the imported records bear on this
    // answer.
    step(QStringLiteral("after import"), QStringLiteral("dashboard.view"),
                                                        object({{QStringLiteral("days"), JSONValue(7)},
                                                                 {QStringLiteral("compare"), JSONValue()}}));
    return steps;
}

// Where two answers first part, as a path of member names and indexes.
QString firstDifference(const JSONValue& a, const JSONValue& b, const QString& path = QStringLiteral("$"))
{
    // Goes down through members and equal-sized arrays and returns the first path that differs, or
    // an empty string. For {"x":[1,2]} and {"x":[1,3]} it gives "$.x[1]: 2 vs 3".
    const JSONValue::Object* objectA = a.ifObject();
    const JSONValue::Object* objectB = b.ifObject();
    if (objectA && objectB) {
        // Walks only the members of a. A member that only b has is caught by the comparison at the
        // end, which then reports the path of the enclosing object.
        for (auto it = objectA->begin(); it != objectA->end(); ++it) {
            const QString inner = firstDifference(it.value(), objectB->value(it.key()), path + u'.' + it.key());
            if (!inner.isEmpty())
                return inner;
        }
    } else if (a.ifArray() && b.ifArray() && a.ifArray()->size() == b.ifArray()->size()) {
        // Arrays of unequal length do not come here; they are reported whole at their own path.
        for (qsizetype i = 0; i < a.ifArray()->size(); ++i) {
            const QString inner =
                firstDifference(a.ifArray()->at(i), b.ifArray()->at(i), path + QStringLiteral("[%1]").arg(i));
            if (!inner.isEmpty())
                return inner;
        }
    }
    if (a == b)
        return {};
    // Each side is cut to 300 bytes so that a large answer does not flood the test output.
    return path + QStringLiteral(": ") + QString::fromUtf8(a.serialize().left(300)) +
                                 QStringLiteral(" vs ") + QString::fromUtf8(b.serialize().left(300));
}

Call callsOver(const std::shared_ptr<RPCConnection>& connection)
{
    // The function holds a share of the connection, so it stays alive as long as the function
    // does. The call gives up after 60 s and the wait around it after 90 s, so a slow call ends
    // with its own error first.
    return [connection](const QString& method, const JSONValue& params) {
        return TestSupport::runTask(connection->call(method, params, 60s), 90s);
    };
}

} // namespace

// The stand-in core runs unchanged under both hosts: in process on the phone and as node on the desktop.
TEST(IOSCoreParityTest, BothHostsGiveTheSameAnswers)
{
    // A missing core fails the test and does not skip it, so the comparison cannot drop out
    // unnoticed.
    if (!TestSupport::StandInCore::bundled())
        GTEST_FAIL() << "no bundled stand-in core";
    const QByteArray key(32, '\x5a');
    // Not de-CH: the two engines carry different locale data for its digit grouping (an apostrophe
    // and a right single quotation mark), which is theirs, not the hosts'.
    const QString locale = QStringLiteral("de-DE");

    // The outer function borrows key and locale, which outlive the node object. The inner one
    // copies the key, as it is kept in the launch and called later.
    TestSupport::StandInCore node(0, [&key, &locale](CoreLaunch& launch) {
        launch.systemLocale = locale;
        launch.dataKey = [key] { return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(key)); };
    });
    const QList<Step> nodeSteps = playSequence(callsOver(node.start()), node.folder.path());
    TestSupport::runTask(node.process->stop(), 30s);

    const QString resources = TestSupport::sourceDir() + QStringLiteral("/Resources");
    const std::optional<IOSAppModel::StartCore> start =
        IOSAppModel::jsCoreStarter(Platform::BundleInfo({}, TestSupport::sourceDir(), resources), {});
    ASSERT_TRUE(start);
    // A folder apart from the node's, so neither data nor the backup file of one host can reach
    // the other.
    QTemporaryDir folder;
    JSCoreStart options{folder.filePath(
        QStringLiteral("user")),
        folder.filePath(QStringLiteral("app")), locale,
                        std::make_shared<Platform::SecretBytes>(Platform::SecretBytes::copyOf(key)), false};
    // Both folders are made here, before the core is started on them.
    QDir().mkpath(options.userData);
    QDir().mkpath(options.appData);
    IOSCoreSession session = TestSupport::runTask((*start)(options), 30s);
    const QList<Step> phoneSteps = playSequence(callsOver(session.client.connection()), folder.path());
    TestSupport::runTask(session.stop(), 30s);

    // An ASSERT, because the loop indexes both lists by the length of the node's.
    ASSERT_EQ(phoneSteps.size(), nodeSteps.size());
    for (qsizetype i = 0; i < nodeSteps.size(); ++i) {
        SCOPED_TRACE(nodeSteps[i].label.toStdString());
        // The phone's value stands before "vs" and the node's after it; an empty string means that
        // the answers are equal.
        EXPECT_EQ(firstDifference(phoneSteps[i].answer, nodeSteps[i].answer).toStdString(), "") << "phone vs node";
    }
}

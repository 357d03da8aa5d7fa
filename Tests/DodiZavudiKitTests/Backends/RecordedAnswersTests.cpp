/*
 * Feeds every recorded answer in the fixtures folder to the decoder of the client method it
 * belongs to. The file name up to its first dot picks the decoder from a table, and the test fails
 * when a name has no entry or a decoder throws. Decoded values are not compared with anything;
 * only being readable counts.
 */
#include "DodiZavudiKit/Backends/Methods/DashboardMethods.h"
#include "DodiZavudiKit/Backends/Methods/LinkMethods.h"
#include "DodiZavudiKit/Backends/Methods/SettingsMethods.h"
#include "DodiZavudiKit/Backends/Methods/StartupMethods.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <functional>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

// Reads an answer the way the client does: through the method's own decoder.
template <typename Method> std::function<void(const JSONValue&)> decoderOf(const Method& method)
{
    // Keeps its own copy of the decode function, so the table doesn't depend on the method object.
    // The decoded value is dropped, which gives decoders of different result types one common
    // signature.
    return [decode = method.decode](const JSONValue& answer) { decode(answer); };
}

// The recorded answers of the stand-in core, by the model their file names; every file must be
// read by one of the client's decoders, so a recording and a decoder cannot drift apart.
const QHash<QString, std::function<void(const JSONValue&)>>& decoders()
{
    // Built on the first call and shared afterwards. Recording an answer for a new model needs an
    // entry here whose key equals the start of the file name.
    static const QHash<QString, std::function<void(const JSONValue&)>> table{
        {u"ActionResult"_s, decoderOf(CoreMethods::action)},
        {u"BackupCreateResult"_s, decoderOf(CoreMethods::backupCreate)},
        {u"BackupRestoreResult"_s, decoderOf(CoreMethods::backupRestore)},
        {u"ChartFocusStats"_s, decoderOf(CoreMethods::chartFocusStats)},
        {u"ChartFocusView"_s, decoderOf(CoreMethods::chartFocus)},
        {u"CoreHello"_s, decoderOf(CoreMethods::hello)},
        {u"CoreSettingsSnapshot"_s, decoderOf(CoreMethods::settings)},
        {u"DashboardLayout"_s, decoderOf(CoreMethods::layout)},
        {u"DashboardView"_s, decoderOf(CoreMethods::dashboard)},
        {u"DayBriefView"_s, decoderOf(CoreMethods::dayBrief)},
        {u"DaySleepResult"_s, decoderOf(CoreMethods::daySleep)},
        {u"DemoResult"_s, decoderOf(CoreMethods::startDemo)},
        {u"FeedbackDraft"_s, decoderOf(CoreMethods::feedbackCompose)},
        {u"FetchPauseResult"_s, decoderOf(CoreMethods::setFetchPaused)},
        {u"FetchState"_s, decoderOf(CoreMethods::fetchState)},
        {u"LocaleResult"_s, decoderOf(CoreMethods::setLocale)},
        {u"LumoOrigin"_s, decoderOf(CoreMethods::lumoOrigin)},
        {u"MessagesResult"_s, decoderOf(CoreMethods::messages)},
        {u"ProfileFields"_s, decoderOf(CoreMethods::profile)},
        {u"ProfileParseResult"_s, decoderOf(CoreMethods::parseProfile)},
        {u"SettingsGuide"_s, decoderOf(CoreMethods::guide)},
        {u"SettingsSnapshot"_s, decoderOf(CoreMethods::snapshot)},
        {u"SportCalendarView"_s, decoderOf(CoreMethods::sportCalendar)},
        {u"TrainingHomeView"_s, decoderOf(CoreMethods::trainingHome)},
        {u"UnitsState"_s, decoderOf(CoreMethods::units)},
        {u"WelcomeDoneResult"_s, decoderOf(CoreMethods::welcomeDone)},
        {u"WidgetLayout"_s, decoderOf(CoreMethods::setWidgetLayout)},
        {u"WorkoutExtrasResult"_s, decoderOf(CoreMethods::workoutExtras)},
        {u"WorkoutSummaryView"_s, decoderOf(CoreMethods::workoutDetail)},
    };
    return table;
}

} // namespace

TEST(RecordedAnswers, EveryRecordingDecodesWithItsMethodsDecoder)
{
    const QDir folder(TestSupport::fixturesDir() + u"/answers"_s);
    const QStringList files = folder.entryList({u"*.json"_s}, QDir::Files, QDir::Name);
    // Without this check a wrong path or an empty folder would pass, since the loop would run zero
    // times.
    ASSERT_FALSE(files.isEmpty()) << "no recorded answers in " << folder.path().toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        // Everything after the first dot is free for a variant: DashboardView.empty.json and
        // DashboardView.json would both give DashboardView.
        const QString model = name.section(u'.', 0, 0);
        const auto decoder = decoders().constFind(model);
        // Stops the whole test at the first unknown model. Comparing with cend() works because
        // decoders() returns the same static table each time.
        ASSERT_NE(decoder, decoders().cend()) << "no decoder reads recordings of " << model.toStdString();
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Outside the try, so a recording that isn't valid JSON ends the test instead of moving on
        // to the next file.
        const JSONValue answer = JSONValue::parse(file.readAll());
        try {
            (*decoder)(answer);
        } catch (const std::exception& failure) {
            // Notes the failure without stopping, so one run lists every recording its decoder
            // rejects; the trace above adds the file name.
            ADD_FAILURE() << failure.what();
        }
    }
}

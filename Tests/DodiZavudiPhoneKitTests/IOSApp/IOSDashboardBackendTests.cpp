/*
 * Exercises a dashboard backend against FakeCore, which records requests and lets the test choose
 * the replies. Most tests follow one path: call a backend method, read the request it sent, answer
 * or refuse it, then run the returned task for the decoded result or the error. The locale given
 * at construction decides the unit defaults that go out with a units request. The desktop hooks
 * complete without a request.
 */
#include "DodiZavudiKit/IOSApp/IOSDashboardBackend.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKitTests/DashboardFixtures.h"
#include "TestSupport/FakeCore.h"
#include "TestSupport/QtPrinters.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using TestSupport::FakeCore;

namespace {

const QByteArray iosUnitsAnswer = R"({"choices":{},"defaultSource":"mac",
    "defaults":{"distance":"mi","weight":"lb","temperature":"f","height":"ftin","volume":"floz"},
    "units":{"distance":"mi","weight":"lb","temperature":"f","height":"ftin","volume":"floz"}})";

} // namespace

TEST(IOSDashboardBackendTest, UnitDefaultsComeFromTheLocaleAlone)
{
    const struct {
        const char* locale;
        MacUnitDefaults defaults;
    } cases[] = {
        {"en_US", {u"Inches"_s, false, u"Fahrenheit"_s, u"US"_s}},
        {"de_DE", {u"Centimeters"_s, true, u"Celsius"_s, u"DE"_s}},
        {"en_GB", {u"Centimeters"_s, false, u"Celsius"_s, u"GB"_s}},
        // Temperatures follow the region's own preference, not its measurement system.
        {"en_BS", {u"Centimeters"_s, true, u"Fahrenheit"_s, u"BS"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IOSDashboardBackend::unitDefaults(QString::fromLatin1(c.locale)), c.defaults) << c.locale;

    // A bare language names no region, though QLocale fills in a likely one.
    ASSERT_EQ(QLocale(u"en"_s).territory(), QLocale::UnitedStates);
    // Units and temperature still follow the likely region, so plain "en" gives inches and
    // Fahrenheit, while the region code stays empty instead of reporting a guessed "US".
    EXPECT_EQ(IOSDashboardBackend::unitDefaults(u"en"_s),
              (MacUnitDefaults{u"Inches"_s, false, u"Fahrenheit"_s, std::nullopt}));
    EXPECT_EQ(IOSDashboardBackend::unitDefaults(u"C"_s).regionCode, std::nullopt);
}

TEST(IOSDashboardBackendTest, UnitsSendTheLocalesDefaultsWhateverTheCallerPasses)
{
    FakeCore core;
    IOSDashboardBackend backend(core.client(), u"en_US"_s);
    // Each field differs from the en_US defaults, so a single caller value leaking into the
    // request would break the params comparison below.
    const MacUnitDefaults callers{u"Centimeters"_s, true, u"Celsius"_s, u"DE"_s};
    QCoro::Task<UnitsState> units = backend.units(callers, 5s);
    // The request is already out before the task is run. The test relies on this order to inspect
    // and answer it first.
    ASSERT_EQ(core.sent().size(), 1);
    EXPECT_EQ(core.lastMember(u"method"_s), JSONValue(u"units.get"_s));
    EXPECT_EQ(core.lastMember(u"params"_s),
              JSONValue::parse(R"({"mac":{"measurementUnits":"Inches","metricUnits":false,)"
                               R"("temperatureUnit":"Fahrenheit","regionCode":"US"}})"));
    core.answerNewest(iosUnitsAnswer);
    EXPECT_EQ(TestSupport::runTask(std::move(units)).defaults.temperature, TemperatureUnit::f);
}

TEST(IOSDashboardBackendTest, TheDashboardNeverAsksForTheWidgetBoard)
{
    FakeCore core;
    IOSDashboardBackend backend(core.client(), u"de_DE"_s);
    // An editing value of true adds the key, while false leaves it out. The widgets flag shows up
    // in neither form, and a missing comparison is sent as an explicit null.
    const struct {
        bool editing;
        bool widgets;
        const char* params;
    } cases[] = {
        {false, true, R"({"days":7,"compare":null})"},
        {true, true, R"({"days":7,"compare":null,"editing":true})"},
        {true, false, R"({"days":7,"compare":null,"editing":true})"},
    };
    for (const auto& c : cases) {
        QCoro::Task<DashboardView> view = backend.dashboardWithWidgets(7, std::nullopt, c.editing, c.widgets, 5s);
        EXPECT_EQ(core.lastMember(u"params"_s), JSONValue::parse(c.params));
        // The answer is built for 7 days to match the request, and it must be queued before
        // runTask, which needs it to finish.
        core.answerNewest(DashboardFixtures::answer({}, {}, 7).toUtf8());
        EXPECT_EQ(TestSupport::runTask(std::move(view)).days, 7);
    }
    QCoro::Task<DashboardView> plain = backend.dashboard(7, std::nullopt, false, 5s);
    EXPECT_EQ(core.lastMember(u"params"_s), JSONValue::parse(R"({"days":7,"compare":null})"));
    core.answerNewest(DashboardFixtures::answer({}, {}, 7).toUtf8());
    TestSupport::runTask(std::move(plain));
}

TEST(IOSDashboardBackendTest, TheDesktopHooksAnswerAtOnceWithoutTheCore)
{
    FakeCore core;
    IOSDashboardBackend backend(core.client(), u"de_DE"_s);
    // No answer is queued in this test, so these tasks have to finish by themselves.
    EXPECT_FALSE(TestSupport::runTask(backend.workoutExtras(u"k1"_s, 5s)));
    TestSupport::runTask(backend.holdCoreRestart());
    TestSupport::runTask(backend.releaseCoreRestart());
    EXPECT_TRUE(core.sent().isEmpty());
}

TEST(IOSDashboardBackendTest, CoreFailuresReachTheCallerUnchanged)
{
    FakeCore core;
    IOSDashboardBackend backend(core.client(), u"de_DE"_s);
    QCoro::Task<WelcomeStatus> status = backend.welcomeStatus(5s);
    EXPECT_EQ(core.lastMember(u"method"_s), JSONValue(u"settings.get"_s));
    core.refuseNewest(-32000, u"SharedDataLockedError"_s);
    try {
        TestSupport::runTask(std::move(status));
        // Without this line, a task that completed normally would skip the catch block and the
        // test would pass.
        ADD_FAILURE() << "the refusal was not passed on";
    } catch (const RPCError& error) {
        EXPECT_EQ(error, RPCError(-32000, u"SharedDataLockedError"_s));
    }
}

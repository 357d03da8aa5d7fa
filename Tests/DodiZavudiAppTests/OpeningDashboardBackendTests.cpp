/*
 * Checks the calls that are sent before the app asks for them, and the rule that their answers go
 * once to a later call with the same arguments. The fake core records the calls that reach it, and
 * the test answers them by hand. A count that rises for a method therefore shows that a call went
 * through to the core, and a count that stays shows that an early answer was used. Order matters
 * here: last() finds the newest call of a method, so an early call has to be answered or failed
 * before a second one of the same method is sent.
 */
#include "DodiZavudiApp/OpeningDashboardBackend.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "TestSupport/FakeDashboardBackend.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using DodiZavudiApp::OpeningDashboardBackend;
using namespace DodiZavudiKit;
using namespace std::chrono_literals;
using Fake = TestSupport::FakeDashboardBackend;

namespace {

// The title is the one field set, so a test can tell from it which reply a view came from.
DashboardView viewTitled(const QString& title)
{
    DashboardView view;
    view.title = title;
    return view;
}

// The core's settings as the welcome check reads them.
QString settingsWelcomed(bool welcomed)
{
    // The placeholder stands without quotes, so the argument ends up as a JSON boolean and not as
    // a string.
    return QStringLiteral(R"({"resolvedAppLocale":"en","appearance":"system","localePreference":"system",)"
                          R"("sharedStoreState":"ok","hasMeasurements":false,"welcomed":%1})")
                              .arg(welcomed ? QStringLiteral("true") : QStringLiteral("false"));
}

// Has to differ from a default constructed MacUnitDefaults, because the test of other defaults
// passes that one and expects a new call.
MacUnitDefaults metric()
{
    MacUnitDefaults mac;
    mac.metricUnits = true;
    return mac;
}

// The opening calls sent over a fake core, which the test answers.
class OpeningDashboardBackendTest : public ::testing::Test {
protected:
    OpeningDashboardBackendTest()
    {
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        auto owned = std::make_unique<Fake>();
        core = owned.get();
        backend = std::make_unique<OpeningDashboardBackend>(std::move(owned));
    }

    // The opening calls sent and answered: a view titled "early" and a welcomed user.
    void openAnswered()
    {
        backend->sendOpeningCalls(metric());
        // Each method has been called once at this point, so last() picks the opening call.
        Fake::answer(core->last(QStringLiteral("units.get")), UnitsState());
        Fake::answer(core->last(QStringLiteral("dashboard.view")), viewTitled(QStringLiteral("early")));
        Fake::answerJSON(core->last(QStringLiteral("settings.get")), settingsWelcomed(true));
    }

    // The default arguments are those of the early dashboard call, so firstView() without
    // arguments can take its answer; a test passes another value to miss it. A QCoro task starts
    // running when it is made, not when it is awaited, which is why tests can count the core's
    // calls before they run the task.
    QCoro::Task<DashboardView> firstView(qint64 days = OpeningDashboardBackend::openingDays,
                                         std::optional<CompareRequest> compare = std::nullopt, bool editing = false,
                                         bool widgets = true)
    {
        return backend->dashboardWithWidgets(days, std::move(compare), editing, widgets, 1min);
    }

    // Not owned: it points into the fake that was handed to the backend, and is used only while
    // the backend lives.
    Fake* core = nullptr;
    std::unique_ptr<OpeningDashboardBackend> backend;
};

TEST_F(OpeningDashboardBackendTest, SendsTheStoresFirstCallsAtOnceAndHandsTheirAnswersToTheSameCalls)
{
    backend->sendOpeningCalls(metric());
    ASSERT_EQ(
        core->methods(),
        (QStringList{QStringLiteral("units.get"), QStringLiteral("dashboard.view"), QStringLiteral("settings.get")}));
    // Index 1 is the dashboard call by the order asserted above. JSON numbers are read as doubles,
    // hence 14.0 for 14 days.
    EXPECT_EQ(core->at(1).params.ifObject()->value(QStringLiteral("days")).ifNumber(), 14.0);

    // Asked before the answers are in: the calls wait for the ones already sent.
    QCoro::Task<UnitsState> units = backend->units(metric(), 1min);
    QCoro::Task<DashboardView> view = firstView();
    QCoro::Task<WelcomeStatus> welcome = backend->welcomeStatus(1min);
    // No second call of a method has been sent, so last() still finds the opening ones, and each
    // answer releases a task that is already waiting.
    Fake::answer(core->last(QStringLiteral("units.get")), UnitsState());
    Fake::answer(core->last(QStringLiteral("dashboard.view")), viewTitled(QStringLiteral("early")));
    Fake::answerJSON(core->last(QStringLiteral("settings.get")), settingsWelcomed(true));

    EXPECT_EQ(TestSupport::runTask(std::move(units)), UnitsState());
    EXPECT_EQ(TestSupport::runTask(std::move(view)).title, QStringLiteral("early"));
    EXPECT_TRUE(TestSupport::runTask(std::move(welcome)).welcomed);
    // Three calls were sent early and three asked for later; a total of three means that none of
    // the later ones reached the core.
    EXPECT_EQ(core->calls().size(), 3);
}

TEST_F(OpeningDashboardBackendTest, OnlyTheFirstCallWithTheSameArgumentsTakesTheEarlyAnswer)
{
    openAnswered();
    // These two take the early answers, so the same calls below have nothing left to take and go
    // to the core.
    EXPECT_EQ(TestSupport::runTask(firstView()).title, QStringLiteral("early"));
    EXPECT_EQ(TestSupport::runTask(backend->welcomeStatus(1min)).welcomed, true);

    QCoro::Task<DashboardView> again = firstView();
    QCoro::Task<WelcomeStatus> welcomeAgain = backend->welcomeStatus(1min);
    // Asserted and not just expected: without a second call, last() below would find the opening
    // call, which has been answered already.
    ASSERT_EQ(core->count(QStringLiteral("dashboard.view")), 2);
    ASSERT_EQ(core->count(QStringLiteral("settings.get")), 2);
    // The title and the welcomed flag both differ from the early answers, so an early answer used
    // twice would show.
    Fake::answer(core->last(QStringLiteral("dashboard.view")), viewTitled(QStringLiteral("later")));
    Fake::answerJSON(core->last(QStringLiteral("settings.get")), settingsWelcomed(false));
    EXPECT_EQ(TestSupport::runTask(std::move(again)).title, QStringLiteral("later"));
    EXPECT_FALSE(TestSupport::runTask(std::move(welcomeAgain)).welcomed);
}

// One set of dashboard arguments that differs from the early call in a single place. The name
// becomes the end of the test's name.
struct OtherView {
    const char* name;
    qint64 days;
    std::optional<CompareRequest> compare;
    bool editing;
    bool widgets;
};

// The base fixture is already a ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class OpeningDashboardBackendOtherViewTest : public OpeningDashboardBackendTest,
                                             public ::testing::WithParamInterface<OtherView> {};

TEST_P(OpeningDashboardBackendOtherViewTest, IsAskedOfTheCoreAndLeavesTheEarlyAnswerForItsCall)
{
    openAnswered();
    const OtherView other = GetParam();
    QCoro::Task<DashboardView> asked = firstView(other.days, other.compare, other.editing, other.widgets);
    ASSERT_EQ(core->count(QStringLiteral("dashboard.view")), 2);
    Fake::answer(core->last(QStringLiteral("dashboard.view")), viewTitled(QStringLiteral("asked")));
    EXPECT_EQ(TestSupport::runTask(std::move(asked)).title, QStringLiteral("asked"));

    // The call that did not match must not have used up or cleared the early answer, so the
    // matching call still gets it and the count stays at 2.
    EXPECT_EQ(TestSupport::runTask(firstView()).title, QStringLiteral("early"));
    EXPECT_EQ(core->count(QStringLiteral("dashboard.view")), 2);
}

// The early call has 14 days, no comparison, no editing and widgets on. The Compare row holds a
// default constructed request, which must count as different from no request at all.
INSTANTIATE_TEST_SUITE_P(Arguments, OpeningDashboardBackendOtherViewTest,
                         ::testing::Values(OtherView{"OtherDays", 30, std::nullopt, false, true},
                                           OtherView{"Compare", 14, CompareRequest{}, false, true},
                                           OtherView{"Editing", 14, std::nullopt, true, true},
                                           OtherView{"NoWidgets", 14, std::nullopt, false, false}),
                         [](const ::testing::TestParamInfo<OtherView>& named) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them to be unique, so the names above have no
                             // spaces.
                             return std::string(named.param.name);
                         });

TEST_F(OpeningDashboardBackendTest, UnitsOfOtherDefaultsAreAskedOfTheCore)
{
    openAnswered();
    // metricUnits is not set here, unlike in metric(), so the early units answer belongs to other
    // arguments.
    QCoro::Task<UnitsState> units = backend->units(MacUnitDefaults(), 1min);
    EXPECT_EQ(core->count(QStringLiteral("units.get")), 2);
    Fake::answer(core->last(QStringLiteral("units.get")), UnitsState());
    // The value does not matter, as the count above is the check; running the task lets it finish.
    TestSupport::runTask(std::move(units));
}

TEST_F(OpeningDashboardBackendTest, AFailedEarlyCallIsAskedAgain)
{
    backend->sendOpeningCalls(metric());
    // The early call fails before anyone asks for the view. The failure is not passed on to the
    // caller: firstView() sends the call a second time, and the caller sees just that answer.
    Fake::fail(core->last(QStringLiteral("dashboard.view")), RPCError::timeout());
    QCoro::Task<DashboardView> view = firstView();
    ASSERT_EQ(core->count(QStringLiteral("dashboard.view")), 2);
    Fake::answer(core->last(QStringLiteral("dashboard.view")), viewTitled(QStringLiteral("again")));
    EXPECT_EQ(TestSupport::runTask(std::move(view)).title, QStringLiteral("again"));
}

TEST_F(OpeningDashboardBackendTest, DroppedEarlyAnswersAreNotHandedOn)
{
    openAnswered();
    // The answers are already in when they are dropped, so this covers finished calls and not
    // calls still under way. Both methods must then reach the core a second time.
    backend->dropOpeningCalls();
    QCoro::Task<DashboardView> view = firstView();
    QCoro::Task<WelcomeStatus> welcome = backend->welcomeStatus(1min);
    EXPECT_EQ(core->count(QStringLiteral("dashboard.view")), 2);
    EXPECT_EQ(core->count(QStringLiteral("settings.get")), 2);
    Fake::answer(core->last(QStringLiteral("dashboard.view")), viewTitled(QStringLiteral("new run")));
    Fake::answerJSON(core->last(QStringLiteral("settings.get")), settingsWelcomed(false));
    EXPECT_EQ(TestSupport::runTask(std::move(view)).title, QStringLiteral("new run"));
    EXPECT_FALSE(TestSupport::runTask(std::move(welcome)).welcomed);
}

} // namespace

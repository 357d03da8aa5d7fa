#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Tabs until the focused control passes the test; false after a round of stops.
bool tabUntil(AppUnderProbe& app, const std::function<bool(const QJsonObject&)>& wanted, int stops = 40)
{
    for (int stop = 0; stop < stops; ++stop) {
        if (wanted(app.focus()))
            return true;
        if (!app.pressKeys({QStringLiteral("Tab")}))
            return false;
    }
    return false;
}

bool tabTo(AppUnderProbe& app, const QString& name, int stops = 40)
{
    return tabUntil(
        app,
        [&](const QJsonObject& focus) {
            return focus.value(QStringLiteral("name")).toString().contains(name, Qt::CaseInsensitive);
        },
        stops);
}

bool tabToClass(AppUnderProbe& app, const char* className)
{
    return tabUntil(app, [&](const QJsonObject& focus) {
        return focus.value(QStringLiteral("class")) == QLatin1String(className);
    });
}

// Where focus is, for messages.
std::string where(const QJsonObject& focus)
{
    return QJsonDocument(focus).toJson(QJsonDocument::Compact).toStdString();
}

// Focus is on a control of that window, in sight: at least most of it, as a card can be taller than the
// room below the page's header.
void expectShownFocus(AppUnderProbe& app, const char* window, const char* step)
{
    const QJsonObject focus = app.focus();
    EXPECT_EQ(focus.value(QStringLiteral("window")).toString(), QLatin1String(window)) << step << " " << where(focus);
    EXPECT_FALSE(focus.value(QStringLiteral("class")).toString().isEmpty()) << step << ": focus lost " << where(focus);
    EXPECT_GE(focus.value(QStringLiteral("shownFraction")).toDouble(), 0.8) << step << " " << where(focus);
}

// Focus is on a control of the dashboard page, not in the window's sidebar or title strip.
bool inPage(const QJsonObject& focus)
{
    return focus.value(QStringLiteral("ancestors")).toArray().contains(QStringLiteral("DodiZavudiUI::DashboardPage"));
}

// Focus is inside the chart's focus view.
bool inFocusView(const QJsonObject& focus)
{
    return focus.value(
        QStringLiteral("ancestors")).toArray().contains(QStringLiteral("DodiZavudiUI::ChartFocusOverlay"));
}

bool waitForFocus(AppUnderProbe& app, const std::function<bool(const QJsonObject&)>& wanted,
                  std::chrono::milliseconds limit)
{
    QElapsedTimer waited;
    waited.start();
    while (!wanted(app.focus())) {
        if (waited.elapsed() > limit.count())
            return false;
        QThread::msleep(200);
    }
    return true;
}

void grabFocus(AppUnderProbe& app, const QString& name)
{
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-keyboard");
    QDir().mkpath(shots);
    app.ask({{QStringLiteral("cmd"), QStringLiteral("grabFocus")},
              {QStringLiteral("path"), QString(shots + u'/' + name + QStringLiteral(".png"))}});
}

// From onboarding to the demo data with the keyboard alone: each page change leaves focus on a control
// of the new page.
TEST(KeyboardJourney, OnboardingToDemoData)
{
    AppUnderProbe app(AppUnderProbe::Look::dark);
    app.startFirstTime();
    app.leaveOutCoreState();
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    // The onboarding window shows once the core has answered.
    QElapsedTimer waited;
    waited.start();
    while (!app.focusWindow(QStringLiteral("DodiZavudiApp::OnboardingWindow")) && waited.elapsed() < 60000)
        QThread::msleep(200);
    QThread::sleep(1);
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_EQ(app.focus().value(QStringLiteral("name")).toString(), QStringLiteral("Continue"));
    grabFocus(app, QStringLiteral("onboarding-continue"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("space")}));
    // The new page slides in.
    QThread::sleep(2);
    expectShownFocus(app, "DodiZavudiApp::OnboardingWindow", "terms page");
    ASSERT_TRUE(tabTo(app, QStringLiteral("I agree")));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("space")}));
    ASSERT_TRUE(tabTo(app, QStringLiteral("Continue")));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("space")}));
    for (int page = 0; page < 8; ++page) {
        QThread::sleep(2);
        const QJsonObject focus = app.focus();
        if (focus.value(QStringLiteral("window")).toString() != QLatin1String("DodiZavudiApp::OnboardingWindow"))
            break;
        expectShownFocus(app, "DodiZavudiApp::OnboardingWindow", "onboarding page");
        if (tabTo(app, QStringLiteral("demo"), 20) || tabTo(app, QStringLiteral("Later"), 20) ||
                                                            tabTo(app, QStringLiteral("Continue"), 20)) {
            ASSERT_TRUE(app.pressKeys({QStringLiteral("space")}));
        }
    }
    EXPECT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    const auto demo =
        app.ask({{QStringLiteral("cmd"), QStringLiteral("locate")},
                  {QStringLiteral("name"), AppUnderProbe::pageName(QStringLiteral("main.dashboard.demoStop"))}});
    EXPECT_TRUE(demo && demo->value(QStringLiteral("ok")).toBool()) << "the dashboard shows the demo data";
    EXPECT_EQ(app.quit(), 0);
}

// Every sidebar page, a period change and a chart's focus view, with the keyboard alone: the sidebar
// and the period row are one Tab stop each and walked with the arrows, and focus stays in sight.
TEST(KeyboardJourney, SidebarPeriodAndFocusView)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));
    // The period row: entered at the chosen period, the arrow moves, Space picks; focus survives the reload.
    ASSERT_TRUE(tabTo(app, QStringLiteral("14 days")));
    grabFocus(app, QStringLiteral("period"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Right")}));
    EXPECT_TRUE(app.focus().value(QStringLiteral("name")).toString().contains(QStringLiteral("30 days")));
    const int paints = app.ask({{QStringLiteral("cmd"), QStringLiteral("state")}})
                                   ->value(QStringLiteral("state"))[QStringLiteral("pagePaints")].toInt();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("space")}));
    EXPECT_TRUE(
        app.waitFor([&](const QJsonObject& state,
                        const QJsonObject&) { return state.value(QStringLiteral("pagePaints")).toInt() > paints + 1; },
                    20s));
    QThread::sleep(2);
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "after the period change");
    EXPECT_TRUE(app.focus().value(QStringLiteral("name")).toString().contains(QStringLiteral("30 days")))
                << where(app.focus());
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_FALSE(app.focus().value(QStringLiteral("name")).toString().contains(QStringLiteral("days")))
                 << "one Tab leaves the period row";

    // Every page from the sidebar: Shift+Tab goes back into the list at the row shown.
    const auto pages = AppUnderProbe::sidebarPages();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("shift+Tab")}));
    ASSERT_TRUE(tabTo(app, AppUnderProbe::pageName(QLatin1String(pages.first().nameKey))));
    EXPECT_EQ(app.focus().value(QStringLiteral("class")).toString(),
                                QStringLiteral("BramwickUI::FamilySidebarListRow"));
    grabFocus(app, QStringLiteral("sidebar-row"));
    for (qsizetype index = 1; index < pages.size(); ++index) {
        const QString name = AppUnderProbe::pageName(QLatin1String(pages.at(index).nameKey));
        ASSERT_TRUE(app.pressKeys({QStringLiteral("Down")}));
        EXPECT_EQ(app.focus().value(QStringLiteral("name")).toString(), name);
        ASSERT_TRUE(app.pressKeys({QStringLiteral("Return")}));
        EXPECT_TRUE(app.waitFor(
            [&](const QJsonObject& state, const QJsonObject&) {
                return state.value(QStringLiteral("paintedPage")) == QLatin1String(pages.at(index).page);
            },
            20s))
            << name.toStdString();
        expectShownFocus(app, "DodiZavudiApp::MainWindow", pages.at(index).page);
    }
    // Home is the first row; Tab leaves the list at once, whichever row has focus.
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Home"), QStringLiteral("Return")}));
    ASSERT_TRUE(app.waitFor(
        [](const QJsonObject& state, const QJsonObject&) {
            return state.value(QStringLiteral("paintedPage")) == QLatin1String("overview");
        },
        20s));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_NE(app.focus().value(QStringLiteral("class")).toString(),
                                QStringLiteral("BramwickUI::FamilySidebarListRow"));

    // A chart card of the overview takes focus in sight; Return opens what a click opens, the chart's
    // focus view, and its box takes the focus.
    ASSERT_TRUE(tabTo(app, QStringLiteral("Resting heart rate 55")) ||
                      tabTo(app, QStringLiteral("Resting heart rate")));
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "chart card");
    grabFocus(app, QStringLiteral("chart-card"));
    const QString opener = app.focus().value(QStringLiteral("name")).toString();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Return")}));
    EXPECT_TRUE(waitForFocus(app, inFocusView, 20s)) << "focus moved into the focus view " << where(app.focus());
    QThread::sleep(1);
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "focus view");
    EXPECT_EQ(app.ask({{QStringLiteral("cmd"), QStringLiteral("state")}})
                          ->value(QStringLiteral("state"))[QStringLiteral("paintedPage")], QStringLiteral("overview"))
                                                           << "the focus view opens over the overview";
    grabFocus(app, QStringLiteral("focus-view"));

    // Tab stays inside the focus view; Escape closes it and the focus returns to the card.
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_TRUE(inFocusView(app.focus())) << "Tab stays inside the focus view " << where(app.focus());
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Escape")}));
    QThread::sleep(1);
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "focus view closed");
    EXPECT_EQ(app.focus().value(QStringLiteral("name")).toString(), opener) << "focus returns to what opened it";
    EXPECT_EQ(app.quit(), 0);
}

// A workout opened from the list and left again, then settings moved through, with the keyboard alone:
// focus lands on the new level's first control each time, never on a strip at the window's top.
TEST(KeyboardJourney, WorkoutAndSettings)
{
    AppUnderProbe app(AppUnderProbe::Look::dark);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));
    ASSERT_TRUE(tabTo(app, AppUnderProbe::pageName(QStringLiteral("macos.family.page.overview"))));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("End"), QStringLiteral("Return")}));
    ASSERT_TRUE(app.waitFor(
        [](const QJsonObject& state, const QJsonObject&) {
            return state.value(QStringLiteral("paintedPage")) == QLatin1String("workout");
        },
        20s));

    // The workout list is one Tab stop walked with the arrows.
    ASSERT_TRUE(tabToClass(app, "DodiZavudiUI::TrainingWorkoutRows"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Down"), QStringLiteral("Down")}));
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "workout list");
    grabFocus(app, QStringLiteral("workout-list"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_NE(app.focus().value(QStringLiteral("class")).toString(),
                                QStringLiteral("DodiZavudiUI::TrainingWorkoutRows"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("shift+Tab")}));
    EXPECT_EQ(app.focus().value(QStringLiteral("class")).toString(),
                                QStringLiteral("DodiZavudiUI::TrainingWorkoutRows"));

    // Opening a workout.
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Return")}));
    // The workout's parts show one after another; the focus settles on the first control in sight.
    EXPECT_TRUE(waitForFocus(
        app,
        [](const QJsonObject& focus) {
            return inPage(focus) && focus.value(QStringLiteral("shownFraction")).toDouble() >= 0.8;
        },
        10s))
        << "workout opened " << where(app.focus());
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "workout opened");
    EXPECT_TRUE(inPage(app.focus())) << "workout opened " << where(app.focus());
    grabFocus(app, QStringLiteral("workout-opened"));

    // Leaving it through the path bar.
    ASSERT_TRUE(tabTo(app, QStringLiteral("Back to")));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Return")}));
    QThread::sleep(2);
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "back to the workouts");
    EXPECT_TRUE(inPage(app.focus())) << "back to the workouts " << where(app.focus());

    // Settings: the sections are one list walked with the arrows; Tab goes on into the section.
    ASSERT_TRUE(app.pressKeys({QStringLiteral("ctrl+comma")}));
    QThread::sleep(2);
    ASSERT_TRUE(app.focusWindow(QStringLiteral("QWidget")));
    ASSERT_TRUE(tabToClass(app, "BramwickUI::FamilySidebarListRow"));
    const QString first = app.focus().value(QStringLiteral("name")).toString();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Down"), QStringLiteral("Return")}));
    EXPECT_NE(app.focus().value(QStringLiteral("name")).toString(), first);
    expectShownFocus(app, "QWidget", "settings section");
    grabFocus(app, QStringLiteral("settings-section"));
    // Round the window back to the list: every stop on the way is a control of the section, in sight.
    int controls = 0;
    for (int stop = 0; stop < 30; ++stop) {
        ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
        if (app.focus().value(QStringLiteral("class")) == QLatin1String("BramwickUI::FamilySidebarListRow"))
            break;
        expectShownFocus(app, "QWidget", "a control of the section");
        EXPECT_FALSE(app.focus().value(QStringLiteral("name")).toString().isEmpty())
                     << "a named control " << where(app.focus());
        ++controls;
    }
    EXPECT_GT(controls, 0) << "one Tab leaves the section list";
    EXPECT_EQ(app.quit(), 0);
}

// Larger text: the header controls wrap inside the window instead of leaving it.
TEST(KeyboardJourney, LargerTextKeepsTheHeaderControlsInTheWindow)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    app.setEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    QThread::sleep(1);
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-keyboard");
    app.ask({{QStringLiteral("cmd"), QStringLiteral("grab")},
              {QStringLiteral("path"), QString(shots + QStringLiteral("/larger-text.png"))}});
    for (const char* key : {"health.sync", "health.layout.customize"}) {
        const auto found = app.ask({{QStringLiteral("cmd"), QStringLiteral("locate")},
                                     {QStringLiteral("name"), AppUnderProbe::pageName(QLatin1String(key))}});
        ASSERT_TRUE(found && found->value(QStringLiteral("ok")).toBool()) << key;
        const auto right = [](const QJsonObject& rect) {
            return rect.value(QStringLiteral("x")).toInt() + rect.value(QStringLiteral("width")).toInt();
        };
        EXPECT_LE(right(*found), right(found->value(QStringLiteral("window")).toObject())) << key;
    }
    EXPECT_EQ(app.quit(), 0);
}

} // namespace

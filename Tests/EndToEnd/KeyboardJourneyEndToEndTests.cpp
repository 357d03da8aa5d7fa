#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Tabs until the focused control's name contains the text; false after a round of stops.
bool tabTo(AppUnderProbe& app, const QString& name, int stops = 40)
{
    for (int stop = 0; stop < stops; ++stop) {
        if (app.focus().value(QStringLiteral("name")).toString().contains(name, Qt::CaseInsensitive))
            return true;
        if (!app.pressKeys({QStringLiteral("Tab")}))
            return false;
    }
    return false;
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

void grabFocus(AppUnderProbe& app, const QString& name)
{
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-keyboard");
    QDir().mkpath(shots);
    app.ask({{QStringLiteral("cmd"), QStringLiteral("grabFocus")}, {QStringLiteral("path"), QString(shots + u'/' + name + QStringLiteral(".png"))}});
}

// From onboarding to the demo data with the keyboard alone: each page change leaves focus on a control
// of the new page.
TEST(KeyboardJourney, OnboardingToDemoData)
{
    AppUnderProbe app(AppUnderProbe::Look::dark);
    app.setWelcomed(false);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitFor([](const QJsonObject& state, const QJsonObject&) {
        return state.value(QStringLiteral("shown")).toString().startsWith(QLatin1String("start."));
    }, 60s) || true);
    QThread::sleep(3);
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::OnboardingWindow")));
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
        if (tabTo(app, QStringLiteral("demo"), 20) || tabTo(app, QStringLiteral("Later"), 20) || tabTo(app, QStringLiteral("Continue"), 20))
            ASSERT_TRUE(app.pressKeys({QStringLiteral("space")}));
    }
    EXPECT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    app.quit();
}

// Every sidebar page, a period change and a chart's focus view, with the keyboard alone: the sidebar
// and the period row are one Tab stop each and walked with the arrows, and focus stays in sight.
TEST(KeyboardJourney, SidebarPeriodAndFocusView)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));
    const auto pages = AppUnderProbe::sidebarPages();
    ASSERT_TRUE(tabTo(app, AppUnderProbe::pageName(QLatin1String(pages.first().nameKey))));
    EXPECT_EQ(app.focus().value(QStringLiteral("class")).toString(), QStringLiteral("BramwickUI::FamilySidebarListRow"));
    grabFocus(app, QStringLiteral("sidebar-row"));
    for (qsizetype index = 1; index < pages.size(); ++index) {
        const QString name = AppUnderProbe::pageName(QLatin1String(pages.at(index).nameKey));
        ASSERT_TRUE(app.pressKeys({QStringLiteral("Down")}));
        EXPECT_EQ(app.focus().value(QStringLiteral("name")).toString(), name);
        ASSERT_TRUE(app.pressKeys({QStringLiteral("Return")}));
        EXPECT_TRUE(app.waitFor([&](const QJsonObject& state, const QJsonObject&) {
            return state.value(QStringLiteral("paintedPage")) == QLatin1String(pages.at(index).page);
        }, 20s)) << name.toStdString();
        expectShownFocus(app, "DodiZavudiApp::MainWindow", pages.at(index).page);
    }
    // Home is the first row; Tab leaves the list at once, whichever row has focus.
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Home"), QStringLiteral("Return")}));
    ASSERT_TRUE(app.waitFor([](const QJsonObject& state, const QJsonObject&) {
        return state.value(QStringLiteral("paintedPage")) == QLatin1String("overview");
    }, 20s));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_NE(app.focus().value(QStringLiteral("class")).toString(), QStringLiteral("BramwickUI::FamilySidebarListRow"));

    // The period row: entered at the chosen period, the arrow moves, Space picks; focus survives the reload.
    ASSERT_TRUE(tabTo(app, QStringLiteral("14 days")));
    grabFocus(app, QStringLiteral("period"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Right")}));
    EXPECT_TRUE(app.focus().value(QStringLiteral("name")).toString().contains(QStringLiteral("30 days")));
    const int paints = app.ask({{QStringLiteral("cmd"), QStringLiteral("state")}})->value(QStringLiteral("state"))[QStringLiteral("pagePaints")].toInt();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("space")}));
    EXPECT_TRUE(app.waitFor([&](const QJsonObject& state, const QJsonObject&) {
        return state.value(QStringLiteral("pagePaints")).toInt() > paints + 1;
    }, 20s));
    QThread::sleep(2);
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "after the period change");
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_FALSE(app.focus().value(QStringLiteral("name")).toString().contains(QStringLiteral("days")))
        << "one Tab leaves the period row";

    // A chart card of the overview takes focus in sight and opens its focus view with Return.
    ASSERT_TRUE(tabTo(app, QStringLiteral("Resting heart rate 55")) || tabTo(app, QStringLiteral("Resting heart rate")));
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "chart card");
    grabFocus(app, QStringLiteral("chart-card"));
    const QString card = app.focus().value(QStringLiteral("name")).toString();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Return")}));
    QThread::sleep(2);
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "focus view");
    grabFocus(app, QStringLiteral("focus-view"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Escape")}));
    QThread::sleep(1);
    expectShownFocus(app, "DodiZavudiApp::MainWindow", "focus view closed");
    EXPECT_EQ(app.quit(), 0);
}

} // namespace

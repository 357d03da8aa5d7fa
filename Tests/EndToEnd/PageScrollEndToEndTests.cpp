// Scrolling in the assembled window as a user meets it: real pointer input through xdotool on the app's
// X display, checked by where things land on screen.
#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The gap the page leaves between its header and a card it scrolls to, and the day brief's.
constexpr int cardGap = 12;
constexpr int briefGap = 8;
// Layout rounding between the anchor and the widget's pixel place.
constexpr int slack = 2;

QJsonObject rectOf(const QJsonObject& widget) { return widget.value(QStringLiteral("rect")).toObject(); }
int top(const QJsonObject& widget) { return rectOf(widget).value(QStringLiteral("y")).toInt(); }

class PageScrollEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty() ||
                                           QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xvfb-run and xdotool for real input";
        ASSERT_TRUE(app.start()) << app.output().toStdString();
        ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
        const auto display = app.ask({{QStringLiteral("cmd"), QStringLiteral("display")}});
        ASSERT_TRUE(display && !display->value(QStringLiteral("display")).toString().isEmpty());
        x11 = QProcessEnvironment::systemEnvironment();
        x11.insert(QStringLiteral("DISPLAY"), display->value(QStringLiteral("display")).toString());
        x11.insert(QStringLiteral("XAUTHORITY"), display->value(QStringLiteral("xauthority")).toString());
        QDir().mkpath(shots);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        EXPECT_EQ(app.quit(), 0) << app.output().toStdString();
    }

    void xdotool(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(x11);
        tool.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(tool.waitForFinished(5000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    void clickAt(int x, int y)
    {
        ASSERT_TRUE(app.waitWhileBusy()) << "the page stays dimmed";
        xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    void clickMiddleOf(const QJsonObject& widget)
    {
        const QJsonObject r = rectOf(widget);
        clickAt(r.value(QStringLiteral("x")).toInt() + r.value(QStringLiteral("w")).toInt() / 2,
                                                               r.value(QStringLiteral("y")).toInt() +
                                                                       r.value(QStringLiteral("h")).toInt() / 2);
    }
    // Turns the wheel down over the page's visible area, once the page has something to scroll: its
    // parts can arrive a moment after it first shows.
    void wheelDown(int notches)
    {
        ASSERT_TRUE(settlesWith([&] { return pageScroll().value(QStringLiteral("maximum")).toInt() > 0; }))
            << "the page has nothing to scroll";
        const QJsonObject viewport = pageScroll().value(QStringLiteral("viewport")).toObject();
        xdotool({QStringLiteral("mousemove"),
                                QString::number(viewport.value(QStringLiteral("x")).toInt() + 300),
                                                QString::number(viewport.value(QStringLiteral("y")).toInt() + 40)});
        for (int notch = 0; notch < notches; ++notch)
            xdotool({QStringLiteral("click"), QStringLiteral("5")});
    }
    void clickLink(const char* labelObjectName)
    {
        const auto point = app.ask({{QStringLiteral("cmd"), QStringLiteral("linkPoint")},
                                     {QStringLiteral("objectName"), QLatin1String(labelObjectName)}});
        ASSERT_TRUE(point && point->value(QStringLiteral("ok")).toBool()) << labelObjectName;
        clickAt(point->value(QStringLiteral("x")).toInt(), point->value(QStringLiteral("y")).toInt());
    }

    QJsonObject pageScroll()
    {
        return app.ask({{QStringLiteral("cmd"), QStringLiteral("pageScroll")}}).value_or(QJsonObject());
    }
    int scrolled() { return pageScroll().value(QStringLiteral("value")).toInt(-1); }
    int headerBottom() { return pageScroll().value(QStringLiteral("headerBottom")).toInt(); }
    QJsonObject widget(const QJsonObject& query)
    {
        QJsonObject request = query;
        request.insert(QStringLiteral("cmd"), QStringLiteral("widget"));
        return app.ask(request).value_or(QJsonObject());
    }
    QJsonObject anchor(const char* id) { return widget({{QStringLiteral("anchor"), QLatin1String(id)}}); }
    static bool shown(const QJsonObject& widget)
    {
        return widget.value(QStringLiteral("found")).toBool() && widget.value(QStringLiteral("visible")).toBool();
    }
    // The widget's top rests `gap` below the header, or, for a card near the page's end, the page has
    // scrolled as far as it goes and the card lies wholly below the header.
    bool restsBelowHeader(const QJsonObject& widget, int gap)
    {
        if (!shown(widget))
            return false;
        const QJsonObject scroll = pageScroll();
        const int wanted = scroll.value(QStringLiteral("headerBottom")).toInt() + gap;
        const bool atEnd =
            scroll.value(QStringLiteral("value")).toInt() == scroll.value(QStringLiteral("maximum")).toInt(-1);
        return std::abs(top(widget) - wanted) <= slack || (atEnd && top(widget) > wanted);
    }

    // Waits until the page's scrolling has come to rest and the condition holds.
    bool settlesWith(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        int last = -2;
        while (std::chrono::steady_clock::now() < until) {
            const int now = scrolled();
            if (now == last && condition())
                return true;
            last = now;
            QThread::msleep(150);
        }
        return false;
    }
    void grab(const char* step)
    {
        const QString path = QStringLiteral("%1/%2.png").arg(shots, QLatin1String(step));
        const auto grabbed = app.ask({{QStringLiteral("cmd"), QStringLiteral("grab")}, {QStringLiteral("path"), path}});
        EXPECT_TRUE(grabbed && grabbed->value(QStringLiteral("ok")).toBool()) << path.toStdString();
    }
    const AppUnderProbe::SidebarPage& pageNamed(const char* page)
    {
        for (const AppUnderProbe::SidebarPage& each : AppUnderProbe::sidebarPages())
            if (qstrcmp(each.page, page) == 0)
                return each;
        throw std::logic_error("no such page");
    }

    AppUnderProbe app{AppUnderProbe::Look::light};
    QProcessEnvironment x11;
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-scroll");
};

} // namespace

TEST_F(PageScrollEndToEndTest, ShowTheDaysScrollsTheDayTableJustBelowTheHeader)
{
    grab("showdays-1-overview");
    ASSERT_EQ(scrolled(), 0);
    clickLink("sourceGapParagraph");
    // The table lies far below the fold: the page scrolls until its top edge rests under the header, or
    // as far as it goes.
    ASSERT_TRUE(settlesWith([&] { return restsBelowHeader(anchor("dayTable"), cardGap); }))
        << "table at " << top(anchor("dayTable")) << ", header ends at " << headerBottom();
    EXPECT_GT(scrolled(), 0);
    grab("showdays-2-table-below-header");
}

TEST_F(PageScrollEndToEndTest, TheDayTableAskedForOnAnAreaPageIsShownOnTheOverview)
{
    ASSERT_TRUE(app.showPage(pageNamed("sleep")));
    ASSERT_FALSE(shown(anchor("dayTable"))) << "the sleep page's board has no day table";
    grab("elsewhere-1-sleep");
    clickLink("sourceGapParagraph");
    ASSERT_TRUE(
        app.waitFor([](const QJsonObject& state,
                       const QJsonObject&) { return state.value(QStringLiteral("page")) == QLatin1String("overview"); },
                    5s));
    ASSERT_TRUE(settlesWith([&] { return restsBelowHeader(anchor("dayTable"), cardGap); }))
        << "table at " << top(anchor("dayTable")) << ", header ends at " << headerBottom();
    grab("elsewhere-2-overview-at-table");
}

TEST_F(PageScrollEndToEndTest, AChartDayPickShowsTheInlineBriefAboveTheBoard)
{
    ASSERT_TRUE(app.showPage(pageNamed("sleep")));
    EXPECT_FALSE(shown(anchor("dayBrief")));
    // The sleep chart card's chart: below its header and tab bar, once the board's parts have stopped
    // moving it (notices and the brief's place can arrive a moment after the page shows).
    QJsonObject r;
    ASSERT_TRUE(settlesWith([&] {
        const QJsonObject chart = anchor("sleep");
        const QJsonObject before = r;
        r = rectOf(chart);
        return shown(chart) && r == before;
    })) << "the sleep chart card keeps moving";
    grab("brief-1-sleep-board");
    clickAt(r.value(QStringLiteral("x")).toInt() + r.value(QStringLiteral("w")).toInt() / 2,
                                                           r.value(QStringLiteral("y")).toInt() + 140);
    ASSERT_TRUE(settlesWith([&] {
        const QJsonObject brief = anchor("dayBrief");
        return shown(brief) && std::abs(top(brief) - (headerBottom() + briefGap)) <= slack;
    })) << "brief shown "
        << shown(anchor("dayBrief")) << " at " << top(anchor("dayBrief")) << ", header ends at " << headerBottom();
    grab("brief-2-inline-brief");
}

TEST_F(PageScrollEndToEndTest, AWorkoutOpenedThenClosedLeavesTheWorkoutPageAtItsTop)
{
    ASSERT_TRUE(app.showPage(pageNamed("workout")));
    const QString list = AppUnderProbe::pageName(QStringLiteral("macos.training.list"));
    wheelDown(8);
    ASSERT_TRUE(settlesWith([&] { return scrolled() > 0; }));
    // The list's rows, inside the card of the same name.
    const QJsonObject rows = widget({{QStringLiteral("name"), list}, {QStringLiteral("last"), true}});
    ASSERT_TRUE(shown(rows)) << list.toStdString();
    // A row of the list where it shows below the header.
    const QJsonObject r = rectOf(rows);
    const int y = std::max(r.value(QStringLiteral("y")).toInt(), headerBottom()) + 15;
    ASSERT_LT(y, r.value(QStringLiteral("y")).toInt() + r.value(QStringLiteral("h")).toInt());
    grab("workout-1-list-scrolled");
    clickAt(r.value(QStringLiteral("x")).toInt() + 200, y);

    const QString back = AppUnderProbe::pageName(
        QStringLiteral("macos.training.back"))
            .replace(QStringLiteral("{name}"), AppUnderProbe::pageName(QStringLiteral("macos.family.page.workout")));
    const QJsonObject backInHeader{{QStringLiteral("name"), back}, {QStringLiteral("inHeader"), true}};
    ASSERT_TRUE(settlesWith([&] { return shown(widget(backInHeader)); })) << "no workout opened";
    EXPECT_EQ(scrolled(), 0) << "the workout opens at the page's top";
    grab("workout-2-opened");

    wheelDown(6);
    ASSERT_TRUE(settlesWith([&] { return scrolled() > 0; }));
    clickMiddleOf(widget(backInHeader));
    ASSERT_TRUE(settlesWith([&] { return !shown(widget(backInHeader)); })) << "the workout did not close";
    EXPECT_EQ(scrolled(), 0) << "training home shows from its top";
    grab("workout-3-closed-at-top");
}

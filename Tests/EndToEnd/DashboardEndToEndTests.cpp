#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QRect>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class EndToEndTest : public ::testing::TestWithParam<AppUnderProbe::Look> {};

// The screen rectangle of the named widget, or nothing.
std::optional<QRect> located(AppUnderProbe& app, const QString& name)
{
    const auto found = app.ask({{QStringLiteral("cmd"), QStringLiteral("locate")}, {QStringLiteral("name"), name}});
    if (!found || !found->value(QStringLiteral("ok")).toBool())
        return std::nullopt;
    return QRect(found->value(QStringLiteral("x")).toInt(),
                              found->value(QStringLiteral("y")).toInt(),
                                           found->value(QStringLiteral("width")).toInt(),
                                                        found->value(QStringLiteral("height")).toInt());
}

// Start to the first painted dashboard, every sidebar row to its page, a picture of each, an orderly end.
TEST_P(EndToEndTest, EveryPageOpensFromTheSidebar)
{
    const QString look = GetParam() == AppUnderProbe::Look::dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e");
    QDir().mkpath(shots);
    AppUnderProbe app(GetParam());
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    const double ready = app.mark("coreReady");
    const double answered = app.mark("firstAnswer");
    const double painted = app.mark("firstDashboardPainted");
    EXPECT_GE(app.mark("start"), 0);
    EXPECT_GE(ready, 0);
    EXPECT_LE(ready, answered);
    EXPECT_LE(answered, painted);

    // From the second page on, so the first click changes the page.
    QList<AppUnderProbe::SidebarPage> pages = AppUnderProbe::sidebarPages();
    pages.append(pages.takeFirst());
    for (const AppUnderProbe::SidebarPage& page : pages) {
        ASSERT_TRUE(app.showPage(page)) << page.page;
        // The page painted is laid out: the demo line follows the title row, wherever the header's rows
        // are placed, not below the room the previous page's header took.
        const std::optional<QRect> fetch = located(app, AppUnderProbe::pageName(QStringLiteral("health.sync")));
        const std::optional<QRect> demo =
            located(app, AppUnderProbe::pageName(QStringLiteral("main.dashboard.demoStop")));
        ASSERT_TRUE(fetch && demo) << page.page;
        EXPECT_LT(demo->top() - fetch->bottom(), 48) << page.page;
        const QString shot = QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(page.page), look);
        const auto grabbed = app.ask({{QStringLiteral("cmd"), QStringLiteral("grab")}, {QStringLiteral("path"), shot}});
        EXPECT_TRUE(grabbed && grabbed->value(QStringLiteral("ok")).toBool()) << shot.toStdString();
    }
    const std::optional<int> exit = app.quit();
    const QString output = app.output();
    EXPECT_EQ(exit, 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Segmentation fault"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Looks, EndToEndTest, ::testing::Values(AppUnderProbe::Look::light, AppUnderProbe::Look::dark),
                         [](const auto& look) { return look.param == AppUnderProbe::Look::dark ? "dark" : "light"; });

} // namespace

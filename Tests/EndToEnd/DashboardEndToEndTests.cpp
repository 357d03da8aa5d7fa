#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct PageRow {
    const char* page;
    const char* nameKey;
};

constexpr PageRow rows[] = {
    {"sleep", "health.layout.section.sleep"},   {"body", "health.layout.section.body"},
    {"activity", "health.layout.section.activity"}, {"vitals", "health.layout.section.vitals"},
    {"workout", "macos.family.page.workout"},   {"overview", "macos.family.page.overview"},
};

class EndToEndTest : public ::testing::TestWithParam<AppUnderProbe::Look> {};

// Start to the first painted dashboard, every sidebar row to its page, a picture of each, an orderly end.
TEST_P(EndToEndTest, EveryPageOpensFromTheSidebar)
{
    const QString look = GetParam() == AppUnderProbe::Look::dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e");
    QDir().mkpath(shots);
    AppUnderProbe app(GetParam());
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitFor([](const QJsonObject& state, const QJsonObject& marks) {
        return marks.contains(QStringLiteral("firstDashboardPainted")) && state.value(QStringLiteral("shown")) == QLatin1String("page");
    }, 90s)) << app.output().toStdString();
    const auto marks = app.ask({{QStringLiteral("cmd"), QStringLiteral("marks")}});
    ASSERT_TRUE(marks);
    const QJsonObject times = marks->value(QStringLiteral("marks")).toObject();
    for (const char* mark : {"start", "coreReady", "firstAnswer", "firstDashboardPainted"})
        EXPECT_TRUE(times.contains(QLatin1String(mark))) << mark;
    EXPECT_LE(times.value(QStringLiteral("coreReady")).toDouble(), times.value(QStringLiteral("firstAnswer")).toDouble());
    EXPECT_LE(times.value(QStringLiteral("firstAnswer")).toDouble(), times.value(QStringLiteral("firstDashboardPainted")).toDouble());

    for (const PageRow& row : rows) {
        const QString name = AppUnderProbe::pageName(QLatin1String(row.nameKey));
        const auto clicked = app.ask({{QStringLiteral("cmd"), QStringLiteral("click")}, {QStringLiteral("name"), name},
                                     {QStringLiteral("role"), QStringLiteral("listItem")}});
        ASSERT_TRUE(clicked && clicked->value(QStringLiteral("ok")).toBool()) << name.toStdString();
        EXPECT_TRUE(app.waitFor([&](const QJsonObject& state, const QJsonObject&) {
            return state.value(QStringLiteral("paintedPage")) == QLatin1String(row.page) &&
                   state.value(QStringLiteral("shown")) == QLatin1String("page");
        }, 20s)) << row.page;
        const QString shot = QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(row.page), look);
        const auto grabbed = app.ask({{QStringLiteral("cmd"), QStringLiteral("grab")}, {QStringLiteral("path"), shot}});
        EXPECT_TRUE(grabbed && grabbed->value(QStringLiteral("ok")).toBool()) << shot.toStdString();
    }
    const std::optional<int> exit = app.quit();
    const QString output = app.output();
    EXPECT_EQ(exit, 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Segmentation fault"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Looks, EndToEndTest, ::testing::Values(AppUnderProbe::Look::light, AppUnderProbe::Look::dark),
                         [](const auto& info) { return info.param == AppUnderProbe::Look::dark ? "dark" : "light"; });

} // namespace

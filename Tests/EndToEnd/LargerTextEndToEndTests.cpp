// Larger text: the built app at a text scale of 1.5 in its usual window, checked by what stays in
// sight: the part of the overview that scrolls, and every control of the page's header.
#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Below this share of the window's height the page shows too little to read while scrolling.
constexpr double leastScrollingShare = 0.4;

// Reads a rectangle from the keys x, y, w and h. A missing or non-integer value reads as 0, so an
// absent rectangle becomes a null QRect, which QRect::contains never accepts.
QRect placeOf(const QJsonObject& rect)
{
    return QRect(rect.value(QStringLiteral("x")).toInt(),
                            rect.value(QStringLiteral("y")).toInt(),
                                       rect.value(QStringLiteral("w")).toInt(),
                                                  rect.value(QStringLiteral("h")).toInt());
}

// Carries the look as the test parameter, so each look runs as its own test with its own app.
class LargerTextEndToEndTest : public ::testing::TestWithParam<AppUnderProbe::Look> {};

TEST_P(LargerTextEndToEndTest, TheHeaderLeavesTheOverviewRoomToScroll)
{
    AppUnderProbe app(GetParam());
    // Qt reads the scale factor while the application starts, so it has to be set before start().
    app.setEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    ASSERT_TRUE(app.waitWhileBusy());
    QThread::sleep(1);

    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-larger-text");
    QDir().mkpath(shots);
    // Keeps the pictures of the two looks apart, as both runs write to the same folder.
    const QString look = GetParam() == AppUnderProbe::Look::dark ? QStringLiteral("dark") : QStringLiteral("light");
    const auto grabbed = app.ask(
        {{QStringLiteral("cmd"), QStringLiteral("grab")},
          {QStringLiteral("path"), QString(shots + QStringLiteral("/overview-") + look + QStringLiteral(".png"))}});
    // Only an expectation: without the picture the measurements below still run. It is taken
    // before them, so it is there to look at when one fails.
    EXPECT_TRUE(grabbed && grabbed->value(QStringLiteral("ok")).toBool());

    const auto header = app.ask({{QStringLiteral("cmd"), QStringLiteral("headerControls")}});
    ASSERT_TRUE(header && header->value(QStringLiteral("ok")).toBool()) << app.output().toStdString();
    const QRect window = placeOf(header->value(QStringLiteral("window")).toObject());
    const QJsonArray controls = header->value(QStringLiteral("controls")).toArray();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(controls.isEmpty());
    for (const QJsonValue& control : controls) {
        const QRect place = placeOf(control.toObject().value(QStringLiteral("rect")).toObject());
        // A control may touch the window's edge, but one pixel beyond it fails. Each control is
        // checked, so one run names all that stick out.
        EXPECT_TRUE(window.contains(place)) << control.toObject().value(QStringLiteral("name")).toString().toStdString()
                                                                        << " at " << place.x() << "," << place.y()
                                                                        << " " << place.width() << "x" << place.height()
                                                                        << " in a window of " << window.width() << "x"
                                                                        << window.height();
    }

    const auto scroll = app.ask({{QStringLiteral("cmd"), QStringLiteral("pageScroll")}});
    ASSERT_TRUE(scroll && scroll->value(QStringLiteral("ok")).toBool());
    const QRect viewport = placeOf(scroll->value(QStringLiteral("viewport")).toObject());
    // In a window 800 high the viewport needs at least 0.4 * 800 = 320: 320 passes, 319 fails.
    EXPECT_GE(viewport.height(), leastScrollingShare * window.height())
        << "the page scrolls in " << viewport.height() << " of " << window.height() << " px";
    EXPECT_EQ(app.quit(), 0);
}

// The last argument names each run by its look, so the tests end in /light and /dark. GoogleTest
// needs these names to be unique, and any look other than dark is called light, so a further look
// needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Looks, LargerTextEndToEndTest,
                         ::testing::Values(AppUnderProbe::Look::light, AppUnderProbe::Look::dark),
                         [](const auto& look) { return look.param == AppUnderProbe::Look::dark ? "dark" : "light"; });

} // namespace

// Escape and presses in the built app, typed and clicked through its X server as a user does: an open
// popup takes Escape before the modal under it, a modal before the training page, and the training
// page's back step keeps working however often its level changed.
#include "AppUnderProbe.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class EscapeEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.start()) << app.output().toStdString();
        ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
        const std::optional<QJsonObject> display = app.ask({{QStringLiteral("cmd"), QStringLiteral("display")}});
        ASSERT_TRUE(display);
        onX = !display->value(QStringLiteral("display")).toString().isEmpty();
        if (!onX)
            GTEST_SKIP() << "no X server: real keys and clicks need one";
        QDir().mkpath(shots);
    }
    void TearDown() override
    {
        if (!onX)
            return;
        const std::optional<int> exit = app.quit();
        EXPECT_EQ(exit, 0) << app.output().toStdString();
    }

    // A left click in the middle of the widget of that name, once the page is not dimmed and the widget
    // stands still: the page settles its layout a moment after a change.
    bool click(const QString& name, const char* role = "button")
    {
        const QJsonObject request{{QStringLiteral("cmd"), QStringLiteral("locate")},
                                   {QStringLiteral("name"), name}, {QStringLiteral("role"), QLatin1String(role)}};
        if (!app.waitWhileBusy())
            return false;
        const std::optional<QJsonObject> found = standingStill([&]() -> std::optional<QJsonObject> {
            const std::optional<QJsonObject> answer = app.ask(request);
            return answer && answer->value(QStringLiteral("ok")).toBool() ? answer : std::nullopt;
        });
        return found && clickAt(*found);
    }
    // The place `read` gives once two reads 100 ms apart give the same; none within 5 s.
    static std::optional<QJsonObject> standingStill(const std::function<std::optional<QJsonObject>()>& read)
    {
        std::optional<QJsonObject> before;
        for (auto waited = 0ms; waited < 5s; waited += 100ms) {
            const std::optional<QJsonObject> now = read();
            if (now && now == before)
                return now;
            before = now;
            QThread::msleep(100);
        }
        return std::nullopt;
    }
    bool clickAt(const QJsonObject& rect)
    {
        const int x = rect.value(QStringLiteral("x")).toInt() + rect.value(QStringLiteral("width")).toInt() / 2;
        const int y = rect.value(QStringLiteral("y")).toInt() + rect.value(QStringLiteral("height")).toInt() / 2;
        return app.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                           QStringLiteral("click"), QStringLiteral("1")});
    }
    bool escape() { return app.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); }

    QJsonObject overlays()
    {
        const std::optional<QJsonObject> answer = app.ask({{QStringLiteral("cmd"), QStringLiteral("overlays")}});
        return answer ? answer->value(QStringLiteral("overlays")).toObject() : QJsonObject();
    }
    bool waitForOverlays(const std::function<bool(const QJsonObject&)>& condition, std::chrono::milliseconds limit = 5s)
    {
        for (auto waited = 0ms; waited < limit; waited += 50ms) {
            if (condition(overlays()))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    // What the user sees now, kept for looking at.
    void shot(const char* name)
    {
        const QString path = shots + QStringLiteral("/escape-%1.png").arg(QLatin1String(name));
        const auto grabbed = app.ask({{QStringLiteral("cmd"), QStringLiteral("grab")}, {QStringLiteral("path"), path}});
        EXPECT_TRUE(grabbed && grabbed->value(QStringLiteral("ok")).toBool()) << path.toStdString();
    }
    static QString text(const char* key) { return AppUnderProbe::pageName(QLatin1String(key)); }
    static bool popupOpen(const QJsonObject& state)
    {
        return !state.value(QStringLiteral("popup")).toString().isEmpty();
    }
    static int modals(const QJsonObject& state) { return state.value(QStringLiteral("modals")).toInt(); }
    static QString level(const QJsonObject& state) { return state.value(QStringLiteral("trainingLevel")).toString(); }
    static QJsonArray infoButtons(const QJsonObject& state, bool inModal)
    {
        QJsonArray found;
        for (const QJsonValue& button : state.value(QStringLiteral("infoButtons")).toArray())
            if (button.toObject().value(QStringLiteral("inModal")).toBool() == inModal)
                found.append(button);
        return found;
    }
    // The first (i) button on the page or in the modal, once it stands still: a card's late answer
    // moves the buttons below it.
    std::optional<QJsonObject> settledInfoButton(bool inModal)
    {
        return standingStill([&]() -> std::optional<QJsonObject> {
            const QJsonArray found = infoButtons(overlays(), inModal);
            return found.isEmpty() ? std::nullopt : std::optional(found.first().toObject());
        });
    }
    // Clicks that (i) button and waits for its popup. A click that a late layout pass left on the
    // button's old place is made again where the button now stands; a button that stood still and
    // opened nothing is the fault.
    ::testing::AssertionResult openInfoPopup(bool inModal)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::optional<QJsonObject> button = settledInfoButton(inModal);
            if (!button)
                return ::testing::AssertionFailure() << "no (i) button stood still";
            if (!clickAt(*button))
                return ::testing::AssertionFailure() << "xdotool failed";
            if (waitForOverlays(popupOpen))
                return ::testing::AssertionSuccess();
            const QJsonArray now = infoButtons(overlays(), inModal);
            if (!now.isEmpty() && now.first().toObject() == *button)
                return ::testing::AssertionFailure()
                       << "a click on the (i) button opened no popup: "
                       << QJsonDocument(overlays()).toJson(QJsonDocument::Compact).toStdString();
        }
        return ::testing::AssertionFailure() << "the (i) button kept moving";
    }
    const AppUnderProbe::SidebarPage& page(const char* name) const
    {
        for (const AppUnderProbe::SidebarPage& each : AppUnderProbe::sidebarPages())
            if (qstrcmp(each.page, name) == 0)
                return each;
        throw std::invalid_argument(name);
    }

    AppUnderProbe app{AppUnderProbe::Look::light};
    bool onX = false;
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e");
};

TEST_F(EscapeEndToEndTest, APopupInTheChartFocusTakesTheFirstEscapeAndTheModalTheSecond)
{
    // An (i) button on the overview: its popup opens and nothing is left drawn pressed. The page lets
    // clicks pass while it is dimmed.
    ASSERT_TRUE(app.waitWhileBusy());
    ASSERT_TRUE(openInfoPopup(false));
    shot("overview-popup");
    const QJsonObject opened = overlays();
    EXPECT_TRUE(opened.value(QStringLiteral("pressed")).toArray().isEmpty());
    for (const QJsonValue& button : opened.value(QStringLiteral("infoButtons")).toArray())
        EXPECT_FALSE(button.toObject().value(QStringLiteral("controlPressed")).toBool());
    ASSERT_TRUE(escape());
    ASSERT_TRUE(waitForOverlays([](const QJsonObject& state) { return !popupOpen(state); }));

    ASSERT_TRUE(app.showPage(page("sleep")));
    ASSERT_TRUE(click(text("health.focus.open")));
    ASSERT_TRUE(waitForOverlays([](const QJsonObject& state) { return modals(state) == 1; }));
    ASSERT_TRUE(openInfoPopup(true)) << "the focus header carries its chart's help";
    shot("focus-popup");

    ASSERT_TRUE(escape());
    ASSERT_TRUE(waitForOverlays([](const QJsonObject& state) { return !popupOpen(state); }));
    QThread::msleep(300); // time for a wrongly closing modal to go too
    EXPECT_EQ(modals(overlays()), 1) << "the first Escape is the popup's alone";
    shot("focus-after-first-escape");

    ASSERT_TRUE(escape());
    EXPECT_TRUE(waitForOverlays([](const QJsonObject& state) { return modals(state) == 0; }));
    shot("focus-after-second-escape");
}

TEST_F(EscapeEndToEndTest, TrainingBackOnEscapeAfterLevelChangesAndAModalFirst)
{
    const QString running = text("health.sport.running");
    QString back = text("macos.training.back");
    back.replace(QStringLiteral("{name}"), text("macos.family.page.workout"));
    const auto atLevel = [](const QString& wanted) {
        return [wanted](const QJsonObject& state) { return level(state) == wanted; };
    };
    ASSERT_TRUE(app.showPage(page("workout")));
    ASSERT_EQ(level(overlays()), QStringLiteral("home"));

    // Home, a sport, home again by the back button, the sport again: Escape still goes back.
    ASSERT_TRUE(click(running));
    ASSERT_TRUE(waitForOverlays(atLevel(QStringLiteral("sport:running"))));
    shot("training-sport");
    ASSERT_TRUE(click(back));
    ASSERT_TRUE(waitForOverlays(atLevel(QStringLiteral("home"))));
    ASSERT_TRUE(click(running));
    ASSERT_TRUE(waitForOverlays(atLevel(QStringLiteral("sport:running"))));
    ASSERT_TRUE(escape());
    EXPECT_TRUE(waitForOverlays(atLevel(QStringLiteral("home"))));
    shot("training-home-after-escape");

    // A modal over the sport page takes Escape first; the next one goes back.
    ASSERT_TRUE(click(running));
    ASSERT_TRUE(waitForOverlays(atLevel(QStringLiteral("sport:running"))));
    ASSERT_TRUE(click(text("health.compare.open")));
    ASSERT_TRUE(waitForOverlays([](const QJsonObject& state) { return modals(state) == 1; }));
    shot("training-compare-open");
    ASSERT_TRUE(escape());
    ASSERT_TRUE(waitForOverlays([](const QJsonObject& state) { return modals(state) == 0; }));
    QThread::msleep(300);
    EXPECT_EQ(level(overlays()), QStringLiteral("sport:running")) << "the modal's Escape is not the page's";
    shot("training-compare-closed");
    ASSERT_TRUE(escape());
    EXPECT_TRUE(waitForOverlays(atLevel(QStringLiteral("home"))));
}

} // namespace

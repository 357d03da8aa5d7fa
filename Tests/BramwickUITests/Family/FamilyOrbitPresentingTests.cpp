/*
 * Checks how the orbit overlay is presented over a window, from the toggle through the wait for
 * the frosted picture to the opening, the collapse and the removal. A Stage supplies a window, a
 * recording source and clocks that move when a test advances them, so delays are checked to the
 * millisecond. The picture is the exception: it is made on a worker in real time, and a test that
 * needs it must wait for it. The tests toggle, act on the window or the overlay, then look at the
 * overlay's phase or at the calls the source recorded.
 */
#include "BramwickUI/Family/FamilyOrbitOverlayRoot.h"
#include "BramwickUI/Family/FamilyOrbitPlanetButton.h"
#include "BramwickUI/Family/FamilyOrbitPresenting.h"
#include "BramwickUI/Family/FamilyOrbitView.h"
#include "FakeOrbitSource.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "OrbitFamily.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>

using namespace BramwickUI;
using namespace std::chrono_literals;
using OrbitFamily::family;
using OrbitFamily::german;

namespace {

const QString ownName = QStringLiteral("Lumo Health");

// A window with a text field, the orbit's source and the clocks it runs on.
struct Stage {
    // Order matters: the animation clock refers to the manual one, and members are destroyed in
    // reverse, so the window goes before the source and the clocks that an overlay on it may still
    // use.
    Platform::ManualClock time;
    AnimationClock animations{time};
    FakeOrbitSource source;
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);

    Stage()
    {
        source.shown = family(4);
        source.texts = german();
        window.resize(900, 700);
        window.show();
        field->setFocus();
    }
    void toggle() { FamilyOrbitPresenting::toggle(source, ownName, &window, animations, time); }
    FamilyOrbitOverlayRoot* overlay() { return FamilyOrbitPresenting::openOver(&window); }
    // The frosted picture is made on a worker; this lets it arrive.
    static void pictureIn()
    {
        // Waiting alone is not enough: the result reaches the GUI thread through its event queue,
        // so events are run after the worker has finished.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    QString state()
    {
        FamilyOrbitOverlayRoot* shown = overlay();
        if (!shown)
            return QStringLiteral("absent");
        if (shown->isClosing())
            return QStringLiteral("closing");
        return shown->phase().expanded() ? QStringLiteral("open") : QStringLiteral("waiting");
    }
};

class FamilyOrbitPresentingTest : public KitTest::KitFixture {};

TEST_F(FamilyOrbitPresentingTest, PhasesFollowTogglesTimeEscapeAndTheWindowClosing)
{
    enum class Do { toggle, picture, wait, escape, closeWindow };
    struct Step {
        Do what;
        std::chrono::milliseconds by{};
    };
    struct Case {
        const char* name;
        bool reduceMotion;
        QList<Step> steps;
        QString state;
        // Checked only while an overlay is there; no value then means strictly between 0 and 1.
        std::optional<double> progress;
        QStringList calls;
    };
    const Step toggle{Do::toggle}, picture{Do::picture}, opened{Do::wait, 400ms};
    const auto wait = [](std::chrono::milliseconds by) { return Step{Do::wait, by}; };
    const QStringList once{"open", "refresh"};
    const QStringList closed{"open", "refresh", "close"};
    // After a dismissal the overlay stays for 220ms: at 219ms the progress is already 0 but the
    // source is not yet closed, at 220ms the overlay is gone and the source closed. A toggle 100ms
    // into this delay neither reopens the orbit nor restarts the delay, since 100 + 120 = 220
    // still ends it. Under Reduce Motion there is no delay, and the second toggle removes the
    // overlay without any time passing.
    const Case cases[] = {
        {"waits collapsed for the picture", false, {toggle, wait(1s)}, "waiting", 0, once},
        {"opens along its curve once the picture is in", false, {toggle, picture, opened}, "open", 1, once},
        {"is on its way open", false, {toggle, picture, wait(100ms)}, "open", std::nullopt, once},
        {"collapses on a second toggle and stays until the delay is over",
         false,
         {toggle, picture, opened, toggle, wait(219ms)},
         "closing",
         0,
         once},
        {"goes once the delay is over", false, {toggle, picture, opened, toggle, wait(220ms)}, "absent", {}, closed},
        {"ignores a toggle during the collapse",
         false,
         {toggle, picture, opened, toggle, wait(100ms), toggle, wait(120ms)},
         "absent",
         {},
         closed},
        {"opens afresh after it has gone",
         false,
         {toggle, picture, opened, toggle, wait(220ms), toggle},
         "waiting",
         0,
         closed + once},
        {"never expands when dismissed before the picture",
         false,
         {toggle, toggle, picture, wait(100ms)},
         "closing",
         0,
         once},
        {"collapses on Escape", false, {toggle, picture, opened, Step{Do::escape}, wait(220ms)}, "absent", {}, closed},
        {"goes at once with its window", false, {toggle, picture, opened, Step{Do::closeWindow}}, "absent", {}, closed},
        {"opens at once under Reduce Motion", true, {toggle, picture}, "open", 1, once},
        {"goes at once under Reduce Motion", true, {toggle, picture, toggle}, "absent", {}, closed},
        {"opens afresh at once under Reduce Motion",
         true,
         {toggle, picture, toggle, toggle},
         "waiting",
         0,
         closed + once},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the stage is built, so the overlay is made under the case's motion setting; a
        // new stage per case also starts with an empty call list.
        pin({}, c.reduceMotion);
        Stage stage;
        for (const Step& step : c.steps) {
            switch (step.what) {
            case Do::toggle:
                stage.toggle();
                break;
            case Do::picture:
                Stage::pictureIn();
                break;
            case Do::wait:
                stage.time.advance(step.by);
                break;
            case Do::escape:
                // Sent to the field, not to the overlay: Escape has to be caught while keys are
                // still going to the window below.
                QTest::keyClick(stage.field, Qt::Key_Escape);
                break;
            case Do::closeWindow:
                stage.window.close();
                break;
            }
        }
        EXPECT_EQ(stage.state(), c.state);
        if (FamilyOrbitOverlayRoot* shown = stage.overlay()) {
            const double progress = shown->phase().progress();
            if (c.progress)
                EXPECT_DOUBLE_EQ(progress, *c.progress);
            else
                EXPECT_TRUE(progress > 0 && progress < 1) << progress;
        }
        EXPECT_EQ(stage.source.calls, c.calls);
    }
}

TEST_F(FamilyOrbitPresentingTest, TheBackdropIsFrostedOffTheGuiThreadAndShownWithTheOpening)
{
    Stage stage;
    // Black on the left, white on the right: frosted, the edge turns grey.
    auto* left = new QWidget(&stage.window);
    left->setAutoFillBackground(true);
    left->setPalette(QPalette(Qt::black));
    left->setGeometry(0, 0, 450, 700);
    left->show();
    stage.window.setAutoFillBackground(true);
    stage.window.setPalette(QPalette(Qt::white));
    stage.field->hide();

    stage.toggle();
    FamilyOrbitOverlayRoot* overlay = stage.overlay();
    ASSERT_NE(overlay, nullptr);
    // The toggle returns before the picture is frosted: the GUI thread did not wait for it.
    EXPECT_EQ(overlay->backdrop().kind(), FamilyOrbitBackdrop::Kind::material);
    EXPECT_FALSE(overlay->phase().expanded());

    // The result is delivered through the event loop, so the loop must run; the limit is five
    // seconds of real time, as the manual clock has no say here.
    ASSERT_TRUE(
        QTest::qWaitFor([overlay] { return overlay->backdrop().kind() == FamilyOrbitBackdrop::Kind::snapshot; }, 5000));
    EXPECT_TRUE(overlay->phase().expanded());
    const QImage& frosted = overlay->backdrop().image();
    EXPECT_EQ(frosted.size(), stage.window.size() * stage.window.devicePixelRatio());
    // 0 is black and 255 white. The edge must be neither, while 430 pixels to either side the
    // colours are nearly pure, so the blur stays local. The sample 20 pixels from the right border
    // also shows that no darkness bleeds in from outside the window.
    const int edge = qGray(frosted.pixel(450, 350));
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    EXPECT_LT(qGray(frosted.pixel(20, 350)), 10);
    EXPECT_GT(qGray(frosted.pixel(880, 350)), 245);
}

TEST_F(FamilyOrbitPresentingTest, EscapeClosesLettersAreSwallowedAndCtrlShortcutsAndOtherWindowsPass)
{
    Stage stage;
    stage.toggle();
    // The key goes straight to the field, so an empty text shows that it was caught on its way.
    QTest::keyClick(stage.field, Qt::Key_A);
    EXPECT_TRUE(stage.field->text().isEmpty());
    // A second window without an overlay: keys are held back by window, not for the whole
    // application.
    QLineEdit other;
    other.show();
    QTest::keyClick(&other, Qt::Key_B);
    EXPECT_EQ(other.text(), "b");
    stage.field->setText("abc");
    stage.field->selectAll();
    QTest::keyClick(stage.field, Qt::Key_X, Qt::ControlModifier); // cut reaches the field
    EXPECT_TRUE(stage.field->text().isEmpty());
    // No time is advanced here: the overlay goes at once, as in the Reduce Motion cases of the
    // first test.
    QTest::keyClick(stage.field, Qt::Key_Escape);
    EXPECT_EQ(stage.overlay(), nullptr);
    // Once gone, keys reach the window again.
    QTest::keyClick(stage.field, Qt::Key_C);
    EXPECT_EQ(stage.field->text(), "c");
}

TEST_F(FamilyOrbitPresentingTest, APickCallsTheSourceAndTheOverlayFollowsResizeAndWheelStaysOnIt)
{
    Stage stage;
    stage.toggle();
    FamilyOrbitOverlayRoot* overlay = stage.overlay();
    EXPECT_EQ(overlay->geometry(), stage.window.rect());
    stage.window.resize(1000, 640);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 1000, 640));
    const auto* portrait = TestSupport::widgetNamed(overlay, QStringLiteral("Lumo, Läuft"), QAccessible::Button);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->mapTo(overlay, QRectF(portrait->rect()).center()), QPointF(500, 320))
        << "the orbit stays centred";

    // One notch of 120 near the corner, away from the portrait. A wheel event left unaccepted
    // would go on to the parent and could scroll what lies below.
    QWheelEvent wheel(QPointF(10, 10), overlay->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(overlay, &wheel);
    EXPECT_TRUE(wheel.isAccepted());

    KitTest::click(TestSupport::widgetNamed(overlay, QStringLiteral("Ledra, Geschlossen"), QAccessible::Button));
    EXPECT_TRUE(stage.source.calls.contains("select ledra"));
    EXPECT_EQ(stage.overlay(), nullptr);
}

TEST_F(FamilyOrbitPresentingTest, AClickOnTheBackdropOnlyCloses)
{
    Stage stage;
    stage.toggle();
    KitTest::clickAt(stage.overlay(), QPoint(5, 5));
    EXPECT_EQ(stage.overlay(), nullptr);
    EXPECT_EQ(stage.source.calls, (QStringList{"open", "refresh", "close"}));
}

TEST_F(FamilyOrbitPresentingTest, AWindowGoneWhileTheOrbitCollapsesLeavesNothingBehind)
{
    // Motion is needed: with it a dismissal leaves the 220ms delay pending, and the window can be
    // deleted inside it.
    pin({}, false);
    Stage stage;
    auto* doomed = new QWidget;
    doomed->resize(400, 300);
    FamilyOrbitPresenting::toggle(stage.source, ownName, doomed, stage.animations, stage.time);
    Stage::pictureIn();
    FamilyOrbitPresenting::openOver(doomed)->dismiss();
    delete doomed;
    // Far past 220ms: a delay that survived the window would fire now and touch a deleted overlay
    // or close the source a second time.
    stage.time.advance(1s);
    Stage::pictureIn();
    EXPECT_EQ(stage.source.calls, (QStringList{"open", "refresh", "close"}));
}

TEST_F(FamilyOrbitPresentingTest, RendersTheOrbitOverAWindowInBothSchemes)
{
    for (bool dark : {false, true}) {
        pin({dark, false, true, false});
        Stage stage;
        stage.source.shown = family(6);
        stage.window.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF6, 0xF7, 0xF8));
        palette.setColor(QPalette::WindowText, dark ? QColor(0xF4, 0xF4, 0xF5) : QColor(0x11, 0x18, 0x27));
        stage.window.setPalette(palette);
        auto* grid = new QGridLayout(&stage.window);
        // Eighteen labels fill three columns and six rows, so number 7 goes to row 2, column 1;
        // row 6 is left for the field.
        for (int i = 0; i < 18; ++i) {
            auto* line = new QLabel(QStringLiteral("Schlaf %1 h · Puls %2").arg(6 + i % 3).arg(52 + i), &stage.window);
            line->setStyleSheet(QStringLiteral("font-size: 18px; background: %1; padding: 12px;") .arg(
                i % 4 == 0 ? "#7671B2" : (i % 4 == 1 ? "#058D85" : "transparent")));
            grid->addWidget(line, i / 3, i % 3);
            // The window is already visible, and a child added now stays hidden until it is shown.
            line->show();
        }
        grid->addWidget(stage.field, 6, 0, 1, 3);
        stage.window.resize(1000, 700);
        // Lays the labels out now; otherwise the layout would wait for the event loop and the
        // picture could be taken before they have their places.
        grid->activate();
        stage.toggle();
        FamilyOrbitOverlayRoot* overlay = stage.overlay();
        ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->phase().expanded(); }, 5000));
        FamilyGallery::save(dark ? "orbit-over-window-dark" : "orbit-over-window-light", &stage.window, QSize());
    }
}

} // namespace

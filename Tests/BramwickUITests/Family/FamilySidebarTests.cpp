/*
 * Tests the sidebar column from its animated signet and header down to its rows and background.
 * The signet runs on a manual clock, so a breath can be stepped and compared exactly, and it must
 * hold still while its window is out of sight. An orbit source turns the signet into a button
 * whose clicks go to a process-wide toggle callback. Rows report picks, but the caller sets the
 * selection, and colours follow the light in the window's environment.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AmbientLoop.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/AppHeader.h"
#include "BramwickUI/Family/AppSignet.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyOrbit.h"
#include "BramwickUI/Family/FamilySideRow.h"
#include "BramwickUI/Family/FamilySidebarColumn.h"
#include "BramwickUI/Family/FamilySidebarList.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "KitTestSupport.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"

#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;
using BramwickTokens::FamilyApp;
namespace Tokens = BramwickTokens::FamilyTokens;

namespace {

// Gives the header an orbit to work with and does nothing else. Only the family button text
// matters, because the tests find the signet's button by that name; refresh finishes at once, so
// awaiting it never blocks.
class StubOrbit : public FamilyOrbitSource {
public:
    FamilyOrbitModel model() const override { return {}; }
    FamilyOrbitStrings strings() const override
    {
        FamilyOrbitStrings texts;
        texts.familyButton = QStringLiteral("Familie zeigen");
        return texts;
    }
    void open() override {}
    void close() override {}
    QCoro::Task<> refresh() override { co_return; }
    void select(FamilyApp) override {}
    void selectLumo() override {}
};

// A signet on a clock of its own in a container of a shown sidebar window.
struct ShownSignet {
    // Member order matters here, since destruction runs in reverse. The container goes first and
    // leaves the sidebar's children before the sidebar would delete them, and the clocks outlive
    // the signet that uses them.
    Platform::ManualClock time;
    AnimationClock clock{time};
    QWidget sidebar;
    QWidget container{&sidebar};
    AppSignet* signet = new AppSignet(FamilyApp::dodiZavudi, 26, &container, clock);

    ShownSignet()
    {
        sidebar.resize(200, 100);
        container.setGeometry(40, 30, 100, 40);
        sidebar.show();
    }
};

class FamilySidebarTest : public KitTest::KitFixture {
protected:
    void TearDown() override
    {
        // The toggle callback set in a test captures that test's locals by reference, so it must
        // not stay installed once they are gone.
        FamilyOrbitPresenter::setToggle({});
        // The counts test changes the default locale of the whole process.
        QLocale::setDefault(QLocale::c());
        KitFixture::TearDown();
    }
};

TEST_F(FamilySidebarTest, TheSignetBreathesOnceOnItsClockAndStopsUnderReduceMotion)
{
    // The second argument turns reduced motion off. It is pinned before the signet is built,
    // because breathing is checked right after showing.
    pin({}, false);
    ShownSignet shown;
    Platform::ManualClock& time = shown.time;
    AppSignet* signet = shown.signet;
    ASSERT_TRUE(signet->isBreathing());

    time.advance(1800ms);
    // The breath moves in frames rather than continuously, so the value read is that of the latest
    // step and is compared with a tolerance.
    EXPECT_NEAR(signet->breath().scale, 1.05, 1e-3) << "the swell peaks half way";
    EXPECT_NEAR(signet->breath().glowRadius, 22, 0.05);
    signet->hide();
    signet->show();
    EXPECT_NEAR(signet->breath().scale, 1.05, 1e-3) << "showing again does not restart the breath";

    // Reduced motion is switched on while the signet breathes at its peak. It must drop back to a
    // scale of exactly 1 rather than freeze at 1.05.
    pin({}, true);
    EXPECT_FALSE(signet->isBreathing());
    EXPECT_DOUBLE_EQ(signet->breath().scale, 1);
    EXPECT_TRUE(signet->accessibleHidden());
}

TEST_F(FamilySidebarTest, TheSignetBreathesAtAFewFramesASecondAndOnlyWhileItsWindowCanBeSeen)
{
    pin({}, false);
    ShownSignet shown;
    Platform::ManualClock& time = shown.time;
    QWidget& sidebar = shown.sidebar;
    AppSignet* signet = shown.signet;
    ASSERT_TRUE(signet->isBreathing());
    int frames = 0;
    double last = signet->breath().scale;
    // One hundred steps of 10 ms make one second, and a frame is counted whenever the scale has
    // changed. Redrawing on every clock step would give up to 100 frames; the limit is
    // framesPerSecond, with one fewer allowed for a step that falls outside the second.
    for (int i = 0; i < 100; ++i) {
        time.advance(10ms);
        if (signet->breath().scale != last)
            ++frames;
        last = signet->breath().scale;
    }
    EXPECT_LE(frames, AmbientLoop::framesPerSecond);
    EXPECT_GE(frames, AmbientLoop::framesPerSecond - 1);

    struct Case {
        const char* what;
        std::function<void()> away, back;
    };
    const Case cases[] = {
        {"minimised", [&] { sidebar.setWindowState(Qt::WindowMinimized); },
         [&] { sidebar.setWindowState(Qt::WindowNoState); }},
        {"hidden", [&] { sidebar.hide(); }, [&] { sidebar.show(); }},
    };
    for (const Case& c : cases) {
        c.away();
        EXPECT_FALSE(signet->isBreathing()) << c.what;
        // Stopping the drawing is not enough: a timer still waiting would keep waking the process
        // for a window nobody can see.
        EXPECT_EQ(time.pendingTimers(), 0) << c.what << ": nothing steps out of sight";
        const double held = signet->breath().scale;
        // The 900 ms spent away must not count towards the breath, so the scale on return equals
        // the one held before.
        time.advance(900ms);
        c.back();
        EXPECT_TRUE(signet->isBreathing()) << c.what;
        EXPECT_DOUBLE_EQ(signet->breath().scale, held) << c.what << ": goes on where it stood";
    }
}

TEST_F(FamilySidebarTest, TheHaloSpreadsBeyondTheSignetsBoxBehindItsContainer)
{
    QWidget sidebar;
    QWidget container(&sidebar);
    auto* signet = new AppSignet(FamilyApp::dodiZavudi, 26, &container);
    sidebar.resize(200, 100);
    container.setGeometry(40, 30, 100, 40);
    signet->move(0, 7);
    sidebar.show();
    auto* halo = sidebar.findChild<SignetHalo*>();
    ASSERT_TRUE(halo);
    // The halo is a sibling of the container, not a child of the signet, because a child would be
    // clipped to its parent's box. Qt paints siblings in child order, so the halo has to come
    // before the container to lie behind it.
    EXPECT_EQ(halo->parentWidget(), &sidebar);
    // The signet lies at (0, 7) in a container at (40, 30), so its box starts at (40, 37) in the
    // sidebar. The halo must therefore reach at least to (20, 17).
    const QRect box(signet->mapTo(&sidebar, QPoint(0, 0)), signet->size());
    EXPECT_TRUE(halo->geometry().contains(box.adjusted(-20, -20, 20, 20)));
    EXPECT_LT(sidebar.children().indexOf(halo), sidebar.children().indexOf(&container)) << "drawn before the container";

    // Only the container moves; the signet's position within it stays the same. The halo has to
    // follow the container's moves too, or it would stay behind at the old place.
    container.move(60, 30);
    EXPECT_EQ(halo->geometry().center(), signet->geometry().translated(container.pos()).center());
}

TEST_F(FamilySidebarTest, TheHeaderNamesItselfWithItsStatusAndColoursTheStatusByTheLight)
{
    AppHeader plain(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), std::nullopt, nullptr);
    EXPECT_EQ(plain.accessibleName(), QStringLiteral("Lumo Health"));
    EXPECT_TRUE(plain.findChildren<ClickableControl*>().isEmpty()) << "without an orbit the signet is no button";
    EXPECT_EQ(TestSupport::AccessibleLookup::shownNames<FamilyTextLine>(&plain), QStringList{"Lumo Health"})
        << "no status line";

    QWidget lit;
    auto* header = new AppHeader(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), QStringLiteral("Synchronisiert"),
                                                                                                      nullptr, &lit);
    EXPECT_EQ(header->accessibleName(), QStringLiteral("Lumo Health, Synchronisiert"));
    auto* nameLine = TestSupport::widgetNamed<FamilyTextLine>(header, QStringLiteral("Lumo Health"));
    auto* statusLine = TestSupport::widgetNamed<FamilyTextLine>(header, QStringLiteral("Synchronisiert"));
    ASSERT_TRUE(nameLine && statusLine);
    const QColor light = Tokens::textSecondary.color(BramwickTokens::ColorScheme::light);
    EXPECT_EQ(statusLine->colour(), light);
    // The environment is installed on the parent after the header was built, so the status line
    // has to pick up the light from a later change. The secondary colour gives way to the primary
    // one.
    Environment::install(&lit).set(EnvironmentKeys::familyLightActive, true);
    EXPECT_EQ(statusLine->colour(), Tokens::text.color(BramwickTokens::ColorScheme::light));
    EXPECT_EQ(nameLine->colour(), Tokens::text.color(BramwickTokens::ColorScheme::light));
}

TEST_F(FamilySidebarTest, TheSignetButtonTogglesTheOrbitOnlyInAWindow)
{
    StubOrbit orbit;
    QStringList toggles;
    // Stands in for the real presenter and records the name and window of each request.
    FamilyOrbitPresenter::setToggle([&](FamilyOrbitSource&, const QString& ownName, QWidget* window) {
        toggles.append(ownName + u'@' + window->objectName());
    });
    auto header =
        std::make_unique<AppHeader>(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), std::nullopt, &orbit);
    auto* signetButton =
        TestSupport::widgetNamed<ClickableControl>(header.get(), QStringLiteral("Familie zeigen"), QAccessible::Button);
    ASSERT_TRUE(signetButton);
    signetButton->click();
    EXPECT_TRUE(toggles.isEmpty()) << "not in a window yet";

    // The header has no parent, so once shown it is its own window and its object name is the one
    // recorded.
    header->setObjectName(QStringLiteral("main"));
    header->show();
    signetButton->click();
    signetButton->click();
    // Both clicks send the same request; the header keeps no open or closed state and leaves that
    // to the toggle.
    EXPECT_EQ(toggles, QStringList({"Lumo Health@main", "Lumo Health@main"}));
}

// The window makes its orbit once it shows: the shown signet becomes the button in place, one signet
// with one halo, between the Tab stops around it.
TEST_F(FamilySidebarTest, AnOrbitGivenToAShownColumnMakesItsSignetTheButton)
{
    Platform::AppearanceState keyboard;
    // With full keyboard access the signet's button counts as a Tab stop, which the order checks
    // below depend on.
    keyboard.fullKeyboardAccess = true;
    pin(keyboard);
    StubOrbit orbit;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("before"));
    layout->addWidget(before);
    auto* column =
        new FamilySidebarColumn(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), nullptr, nullptr, &window);
    layout->addWidget(column);
    auto* after = new QPushButton(QStringLiteral("after"));
    layout->addWidget(after);
    window.show();
    // The focus chain is a ring through the window's widgets, including those that take no focus.
    // The loop skips these and ends only because the window has Tab stops.
    const auto nextStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };

    column->setOrbit(&orbit);
    auto* button =
        TestSupport::widgetNamed<ClickableControl>(column, QStringLiteral("Familie zeigen"), QAccessible::Button);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    // No event loop runs between setOrbit and these counts, so an old signet or halo merely
    // scheduled for deletion would still be found and make two.
    EXPECT_EQ(window.findChildren<AppSignet*>().size(), 1);
    EXPECT_EQ(window.findChildren<SignetHalo*>().size(), 1);
    EXPECT_EQ(nextStop(before), button);
    EXPECT_EQ(nextStop(button), after);

    // Taking the orbit away must undo the change just as directly: the button goes, the single
    // signet stays visible and Tab leads straight from before to after.
    column->setOrbit(nullptr);
    EXPECT_TRUE(column->findChildren<ClickableControl*>().isEmpty());
    ASSERT_EQ(window.findChildren<AppSignet*>().size(), 1);
    EXPECT_TRUE(window.findChildren<AppSignet*>().constFirst()->isVisible());
    EXPECT_EQ(window.findChildren<SignetHalo*>().size(), 1);
    EXPECT_EQ(nextStop(before), after);
}

TEST_F(FamilySidebarTest, CountsAreGroupedByTheUsersLocale)
{
    struct Case {
        QLocale locale;
        std::optional<qint64> count;
        std::optional<QString> text;
    };
    // A missing count gives no text, while zero is a real count and gives "0". The same 1234
    // becomes "1.234" in German and "1,234" in US English.
    const Case cases[] = {
        {QLocale(QLocale::German), std::nullopt, std::nullopt},
        {QLocale(QLocale::German), 0, QStringLiteral("0")},
         {QLocale(QLocale::German), 1234, QStringLiteral("1.234")},
          {QLocale(QLocale::English, QLocale::UnitedStates), 1234, QStringLiteral("1,234")},
         };
    for (const Case& c : cases) {
        // countText takes no locale and reads the default one, so it has to be set before each
        // call.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(FamilySideRow::countText(c.count), c.text) << c.count.value_or(-1);
    }
    FamilySideRow none(QStringLiteral("Schlaf"), QStringLiteral("moon"));
    EXPECT_EQ(TestSupport::AccessibleLookup::shownNames<FamilyTextLine>(&none), QStringList{"Schlaf"}) << "no count";
}

TEST_F(FamilySidebarTest, TheListShowsTheCallersSelectionAndReportsPicks)
{
    FamilySidebarColumn column(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), nullptr);
    FamilySidebarList* list = column.list();
    list->addSection(QStringLiteral("Übersicht"));
    list->addRow(QStringLiteral("today"), new FamilySideRow(QStringLiteral("Heute"), QStringLiteral("gearshape")));
    list->addRow(QStringLiteral("sleep"), new FamilySideRow(QStringLiteral("Schlaf"), QStringLiteral("moon"), 3));
    auto* today = static_cast<FamilySidebarListRow*>(list->rowFor(QStringLiteral("today")));
    auto* sleep = static_cast<FamilySidebarListRow*>(list->rowFor(QStringLiteral("sleep")));
    EXPECT_FALSE(today->isSelected());
    EXPECT_FALSE(sleep->isSelected());

    QSignalSpy picked(list, &FamilySidebarList::picked);
    // The click only emits picked with the row's id. The row is not selected until the caller
    // answers with setSelection, so a caller can also refuse a pick.
    sleep->click();
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().toString(), QStringLiteral("sleep"));
    EXPECT_FALSE(sleep->isSelected()) << "the caller's binding decides";
    list->setSelection(QStringLiteral("sleep"));
    EXPECT_TRUE(sleep->isSelected());
    list->setSelection(std::nullopt);
    EXPECT_FALSE(sleep->isSelected());
}

TEST_F(FamilySidebarTest, TheColumnStandsOnTheSidebarColourUntilTheLightShines)
{
    QWidget window;
    auto* column =
        new FamilySidebarColumn(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), nullptr, nullptr, &window);
    column->resize(220, 400);
    // A point near the bottom of the 400 high column, where no row covers the background.
    const QPoint empty(110, 390);
    EXPECT_EQ(KitTest::pixel(column, empty), Tokens::sidebar.color(BramwickTokens::ColorScheme::light));
    Environment::install(&window).set(EnvironmentKeys::familyLightActive, true);
    const QColor glass = KitTest::pixel(column, empty);
    // The fill becomes translucent but must not vanish: its alpha has to lie between 0.5 and 0.6.
    EXPECT_LT(glass.alphaF(), 0.6) << "the light shows through";
    EXPECT_GT(glass.alphaF(), 0.5);
}

} // namespace

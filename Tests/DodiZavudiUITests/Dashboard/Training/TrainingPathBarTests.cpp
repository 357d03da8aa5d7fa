/*
 * Checks the training path bar on a real store over a fake backend: which crumbs it lists, where
 * they and the back button lead, and how it looks in both appearances. Training is moved to a
 * level with openHome, go or openWorkout, and the bar reads that level from the same store, so a
 * level change made after show has to reach the crumbs by itself. The bar pointer is null until
 * show runs, and labels and back both read through it.
 */
#include "Dashboard/Training/TrainingTestSupport.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingCrumbButton.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPathBar.h"

#include <QAccessible>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using DodiZavudiUI::TrainingCrumbButton;
using DodiZavudiUI::TrainingPathBar;

namespace {

class TrainingPathBarTest : public UITest::TrainingFixture {
protected:
    // Lists the crumbs in path order and stars the current one, so a single comparison covers
    // names, order and position. On the running page this gives the home label, then the running
    // label with a star.
    QStringList labels() const
    {
        QStringList out;
        for (TrainingCrumbButton* crumb : bar->shownCrumbs())
            out.append(crumb->crumb().label + (crumb->current() ? QStringLiteral("*") : QString()));
        return out;
    }
    // The host's window is the bar's parent and deletes it, so the plain pointer needs no cleanup.
    // Call it once per test: a second call would leave two bars in the window.
    void show(int width = 900)
    {
        bar = new TrainingPathBar(*store, &host.window);
        bar->resize(width, 44);
        host.show();
    }
    QString text(const char* key) const { return store->text(QString::fromLatin1(key)); }
    // The back button, the bar's one button besides its crumbs; none at the home. A rebuilt bar lets
    // its old buttons go at once.
    DodiZavudiUI::DashboardButton* back() const
    {
        const auto buttons = bar->findChildren<DodiZavudiUI::DashboardButton*>();
        // A second match means a replaced button is still a child of the bar. With no match,
        // value(0) yields null, which the home tests rely on.
        EXPECT_LE(buttons.size(), 1);
        return buttons.value(0);
    }
    QString backName(const QString& up) const
    {
        return store->text(QStringLiteral("macos.training.back"), {{QStringLiteral("name"), up}});
    }

    // Members of this class are destroyed before those of the base fixture, so the window and its
    // bar go before the store the bar was given.
    UITest::Host host{QSize(900, 44)};
    TrainingPathBar* bar = nullptr;
};

TEST_F(TrainingPathBarTest, HomeIsOneCurrentCrumbWithoutBack)
{
    openHome({18});
    show();
    EXPECT_EQ(labels(), QStringList{text("macos.family.page.workout") + u'*'});
    EXPECT_EQ(back(), nullptr);
}

// A workout opened from a sport page: home, sport and workout, the workout named by its list date.
TEST_F(TrainingPathBarTest, CrumbsFollowTheLevelAndShortenWhenNarrow)
{
    openHome({18, 12});
    show();
    auto going = training().go(Level::sportPage(QStringLiteral("running")));
    answer(QStringLiteral("chart.sportCalendar"),
        QStringLiteral(R"({"sport":"running","heatmap":%1,"dayOf":{},"firstByDay":{},"list":[%2]})") .arg(
            TrainingFixtures::heatmap(), TrainingFixtures::entry(start(12))));
    const QString home = text("macos.family.page.workout");
    const QString sport = store->text(DodiZavudiKit::TrainingPageLayout::sportLabelKey(QStringLiteral("running")));
    EXPECT_EQ(labels(), (QStringList{home, sport + u'*'}));
    ASSERT_NE(back(), nullptr);
    EXPECT_EQ(TestSupport::AccessibleLookup::nameOf(back()), backName(home));

    auto opening = training().openWorkout(start(12), QStringLiteral("running"));
    // The workout's details are never answered here, so the crumb must make do with the list
    // entry: day 12 reads "Date 2026-01-12T07:00" plus the star.
    EXPECT_EQ(labels(), (QStringList{home, sport, QStringLiteral("Date ") + start(12) + u'*'}));
    ASSERT_NE(back(), nullptr);
    EXPECT_EQ(TestSupport::AccessibleLookup::nameOf(back()), backName(sport));

    // Taking the width from the back button's own hint keeps the bar too narrow for full labels
    // whatever the font measures.
    bar->resize(back()->sizeHint().width() + 80, 44);
    QCoreApplication::processEvents();
    const QList<TrainingCrumbButton*> compact = bar->shownCrumbs();
    ASSERT_EQ(compact.size(), 3);
    // Only the label gives way when room is short: the middle crumb keeps its place and its
    // target.
    EXPECT_EQ(compact[1]->crumb().target, Level::sportPage(QStringLiteral("running")));
    EXPECT_NE(compact[1]->crumb().label, sport);
}

TEST_F(TrainingPathBarTest, CrumbsGoToTheirLevelAndBackGoesUp)
{
    openHome({18, 12});
    // No sport is passed, so the path has no sport crumb and one step back from the workout is the
    // home.
    auto opening = training().openWorkout(start(12), std::nullopt);
    show();
    const QString home = text("macos.family.page.workout");
    EXPECT_EQ(labels(), (QStringList{home, QStringLiteral("Date ") + start(12) + u'*'}));

    TrainingCrumbButton* current = bar->shownCrumbs().last();
    current->trigger(); // the current crumb is still a button
    EXPECT_EQ(training().level(), Level::workout(start(12)));

    // The chevron and the label each in their own size, one line.
    ASSERT_NE(back(), nullptr);
    const DodiZavudiUI::ButtonLabel& label = back()->label();
    EXPECT_EQ(label.text, home);
    ASSERT_TRUE(label.lead && label.font);
    EXPECT_EQ(label.lead->glyph, QStringLiteral("‹"));
    EXPECT_EQ(label.lead->font, BramwickUICore::systemFont(16, QFont::DemiBold));
    EXPECT_EQ(label.font, BramwickUICore::systemFont(13, QFont::DemiBold));

    // The buttons that ran the click go once it is handled, not from inside it.
    const QPointer<QWidget> clicked = back();
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
    EXPECT_EQ(training().level(), Level::home());
    // QPointer turns null when its widget is destroyed, which tells a button that is hidden but
    // alive from one already deleted.
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(clicked->isVisible());
    EXPECT_EQ(back(), nullptr);
    // Delivers the pending deferred deletions now, since the test returns to no event loop that
    // would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(clicked);
}

TEST_F(TrainingPathBarTest, SeparatorsAreNotReadOut)
{
    openHome({18, 12});
    auto opening = training().openWorkout(start(12), std::nullopt);
    show();
    // What the shown path holds besides its two crumbs: the one separator, hidden.
    int separators = 0;
    for (QWidget* widget : bar->findChildren<QWidget*>()) {
        // Containers are skipped because they have children; what is left is visible leaf widgets
        // that are neither crumb nor back button.
        if (!widget->isVisible() || !widget->children().isEmpty() || qobject_cast<TrainingCrumbButton*>(widget) ||
            qobject_cast<DodiZavudiUI::DashboardButton*>(widget))
            continue;
        ++separators;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_TRUE(accessible->state().invisible) << accessible->text(QAccessible::Name).toStdString();
    }
    EXPECT_EQ(separators, 1);
}

TEST_F(TrainingPathBarTest, CtrlBracketGoesBack)
{
    openHome({18, 12});
    auto opening = training().openWorkout(start(12), std::nullopt);
    show();
    // Qt matches window shortcuts only in the active window. The key goes to the window itself, so
    // the bar needs no focus.
    host.window.activateWindow();
    QTest::keyClick(&host.window, Qt::Key_BracketLeft, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(training().level(), Level::home());
}

TEST_F(TrainingPathBarTest, HoverShowsOnLinksOnly)
{
    openHome({18, 12});
    auto opening = training().openWorkout(start(12), std::nullopt);
    show();
    const QList<TrainingCrumbButton*> crumbs = bar->shownCrumbs();
    for (TrainingCrumbButton* crumb : crumbs) {
        // The event is sent straight to each crumb, so the result does not depend on where the
        // real pointer is.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), crumb->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(crumb, &enter);
    }
    EXPECT_TRUE(crumbs.first()->shownHovered());
    EXPECT_FALSE(crumbs.last()->shownHovered());
}

TEST_F(TrainingPathBarTest, RendersLightAndDark)
{
    openHome({18, 12});
    auto opening = training().openWorkout(start(12), std::nullopt);
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        UITest::Host shown(QSize(600, 44));
        shown.environment().set(DodiZavudiUI::DashboardKeys::surfaceChoice,
                                dark ? DodiZavudiUI::SurfaceChoice::dark : DodiZavudiUI::SurfaceChoice::light);
        auto* path = new TrainingPathBar(*store, &shown.window);
        path->resize(600, 44);
        shown.show();
        EXPECT_TRUE(UITest::saveRenders(shown.window, QStringLiteral("pathbar-%1").arg(dark ? "dark" : "light")));
    }
}

} // namespace

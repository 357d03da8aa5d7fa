// The compare dialog and its day fields over the real dashboard store.
#include "CardsTestSupport.h"
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Dashboard/Cards/CompareDialog.h"
#include "DodiZavudiUI/Dashboard/Cards/DayField.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "TestSupport/AccessibleLookup.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::CompareDraft;
using DodiZavudiKit::CompareKind;
using Dialog = DodiZavudiKit::DashboardCompare::Dialog;

namespace {

// Builds the model the dialog is opened with: the previous 14 days, the same days last year, and a
// custom range, in that order. Nov 20 to Dec 3 is 11 days plus 3, so 14 in all. Last year has days
// but no range text, and custom has neither. The flags disable the second and third option; the
// first stays enabled.
Dialog dialog(bool lastYearDisabled = false, bool customDisabled = false)
{
    Dialog made;
    made.live = QStringLiteral("Dec 4 – Dec 17, 2026");
    made.liveFrom = QStringLiteral("2026-11-20");
    made.liveTo = QStringLiteral("2026-12-03");
    made.locale = QStringLiteral("en-US");
    made.options = {
        {CompareKind::previous,
         QStringLiteral("Previous 14 days"),
             QStringLiteral("2026-11-20"), QStringLiteral("2026-12-03"), QStringLiteral("Nov 20 – Dec 3"), false},
                 {CompareKind::lastYear,
                  QStringLiteral("Same days last year"),
                                 QStringLiteral("2025-12-04"),
                                                QStringLiteral("2025-12-17"), std::nullopt, lastYearDisabled},
                                 {CompareKind::custom, QStringLiteral("Custom range"), std::nullopt, std::nullopt,
                                                                      std::nullopt, customDisabled}};
    return made;
}

// Opens dialogs in a host window over the fixture's store. The close callback only counts, so a
// dialog stays alive after it asks to close and its draft can still be read.
class CompareDialogTest : public UITest::PageFixture {
protected:
    // The draft starts from the model and the store's current comparison; with none set, the tests
    // below find it on the previous period. The dialog is a child of the host window, which
    // deletes it, so callers must not.
    CompareDialog* open(const Dialog& model)
    {
        auto* made = new CompareDialog(
            *store, model, CompareDraft(model, store->compare()), [this] { ++closes; }, &host.window);
        made->resize(420, 400);
        host.show();
        made->show();
        return made;
    }
    // Finds a button by its translated text and its accessible role, as assistive technology
    // would. The key is looked up through the store, so tests do not depend on the wording.
    DashboardButton* button(const CompareDialog* shown, const char* key) const
    {
        return TestSupport::widgetNamed<DashboardButton>(shown, store->text(QString::fromLatin1(key)),
                                                         QAccessible::Button);
    }
    // Picks a from day as a user does: the field's button, named for its label and day, opens the
    // calendar named for the label, and Return there takes the date.
    void pickFrom(const CompareDialog* shown, const QDate& date) const
    {
        const QString label = store->text(QStringLiteral("health.compare.fromLabel"));
        // The field's name contains the day it shows now, so the name is built from the draft
        // before anything changes.
        const QString day = DayField::shownText(shown->draft().fromDay, QStringLiteral("en-US"));
        auto* field = TestSupport::widgetNamed<DayFieldButton>(shown, label + QStringLiteral(": ") + day);
        // A failed assertion here leaves only this helper. The calling test continues, and its
        // next expectations about the draft will fail as well.
        ASSERT_NE(field, nullptr);
        KitTest::click(field);
        auto* calendar = TestSupport::widgetNamed<QCalendarWidget>(shown, label);
        ASSERT_NE(calendar, nullptr);
        // Selecting a date in the calendar only moves the selection. The Return below is what
        // commits it to the field.
        calendar->setSelectedDate(date);
        // The calendar widget passes its focus to an inner view, and that view is what handles
        // keys, so the key goes to the focus proxy.
        KitTest::key(calendar->focusProxy(), Qt::Key_Return);
    }
    // Sends an arrow key to the group; true when the group consumed it.
    static bool arrow(QWidget* group, int key, bool repeat = false)
    {
        // Events start out accepted. Clearing the flag before sending means that a true result
        // comes from a handler that accepted the key.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        event.setAccepted(false);
        QCoreApplication::sendEvent(group, &event);
        return event.isAccepted();
    }

    UITest::Host host{QSize(460, 480)};
    // Runs across all dialogs opened in one test, so tests that open several compare it with an
    // earlier value or expect the running total.
    int closes = 0;
};

} // namespace

// With last year disabled, the order is previous, a row to skip, custom. Down goes from the first
// to the third, Right wraps from the third to the first, and Up wraps back to the third.
TEST_F(CompareDialogTest, ArrowsWrapSkipDisabledAndAreConsumed)
{
    CompareDialog* shown = open(dialog(true));
    EXPECT_EQ(shown->draft().kind, CompareKind::previous);
    EXPECT_TRUE(arrow(shown->group(), Qt::Key_Down));
    EXPECT_EQ(shown->draft().kind, CompareKind::custom) << "last year is disabled";
    // Right moves forward just as Down does, and a key held down, sent here as an auto-repeat,
    // moves the choice too.
    EXPECT_TRUE(arrow(shown->group(), Qt::Key_Right, true));
    EXPECT_EQ(shown->draft().kind, CompareKind::previous) << "wraps to the first";
    EXPECT_TRUE(arrow(shown->group(), Qt::Key_Up));
    EXPECT_EQ(shown->draft().kind, CompareKind::custom);
    // A tap on a disabled row does nothing.
    KitTest::click(shown->group()->row(CompareKind::lastYear));
    EXPECT_EQ(shown->draft().kind, CompareKind::custom);

    // Only the previous period can still be chosen, so an arrow finds nowhere to go. It must be
    // consumed all the same, while Return, which is not an arrow, is left for others to handle.
    Dialog lonely = dialog(true, true);
    CompareDialog* stuck = open(lonely);
    EXPECT_TRUE(arrow(stuck->group(), Qt::Key_Down)) << "consumed although nothing moved";
    EXPECT_EQ(stuck->draft().kind, CompareKind::previous);
    EXPECT_FALSE(arrow(stuck->group(), Qt::Key_Return));
}

// Goes through the accessibility interfaces alone, checking that the group is named by the
// dialog's title and that its rows report role, name, checked and disabled state. The name of a
// row with a range joins label and range with a comma.
TEST_F(CompareDialogTest, OptionsAreOneRadioGroupForAssistiveTechnology)
{
    CompareDialog* shown = open(dialog(true));
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(shown->group());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), store->text(QStringLiteral("health.compare.title")));
    // Looks the interface up anew for each query, so the states read after a press are the current
    // ones.
    const auto radio = [&](CompareKind kind) {
        return QAccessible::queryAccessibleInterface(shown->group()->row(kind));
    };
    EXPECT_EQ(radio(CompareKind::previous)->role(), QAccessible::RadioButton);
    EXPECT_EQ(radio(CompareKind::previous)->text(QAccessible::Name),
              QStringLiteral("Previous 14 days, Nov 20 – Dec 3"));
    EXPECT_TRUE(radio(CompareKind::previous)->state().checked);
    EXPECT_FALSE(radio(CompareKind::custom)->state().checked);
    EXPECT_TRUE(radio(CompareKind::lastYear)->state().disabled);

    // Presses through the accessible action instead of the mouse. The disabled row must refuse on
    // this path too, not only when clicked.
    radio(CompareKind::lastYear)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shown->draft().kind, CompareKind::previous) << "a disabled entry cannot be chosen";
    radio(CompareKind::custom)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shown->draft().kind, CompareKind::custom);
    EXPECT_TRUE(radio(CompareKind::custom)->state().checked);
    EXPECT_FALSE(radio(CompareKind::previous)->state().checked);
}

// Checks when the error shows and when confirming is possible, and that these are separate
// questions: an unfinished range cannot be confirmed but shows no error.
TEST_F(CompareDialogTest, ConfirmRules)
{
    struct Case {
        const char* name;
        QString from, to;
        bool error, confirm;
    };
    // Days out of order give an error. A range of a single day is valid, so from and to may be
    // equal. A missing to day only blocks the confirmation, since there is nothing to compare yet.
    const Case cases[] = {
        {"out of order", "2024-05-10", "2024-05-01", true, false},
        {"swapped", "2024-05-01", "2024-05-10", false, true},
        {"one day", "2024-05-01", "2024-05-01", false, true},
        {"empty to day", "2024-05-01", "", false, false},
    };
    for (const Case& c : cases) {
        const Dialog model = dialog();
        // Built directly instead of through open(), because each row needs a draft made from its
        // own custom request and not from the store's comparison.
        auto* shown = new CompareDialog(
            *store, model, CompareDraft(model, DodiZavudiKit::CompareRequest{CompareKind::custom, c.from, c.to}),
            [this] { ++closes; }, &host.window);
        host.show();
        shown->show();
        const int before = closes;
        EXPECT_EQ(shown->showsError(), c.error) << c.name;
        EXPECT_EQ(button(shown, "health.compare.confirm")->controlEnabled(), c.confirm) << c.name;
        if (!c.confirm) {
            // Calls apply() directly, past the disabled button, to show that the method itself
            // refuses a draft that cannot be confirmed.
            shown->apply();
            EXPECT_EQ(closes, before) << c.name << ": confirm did nothing";
        }
    }
    // Editing a day picks custom even when the core disabled it; such a draft is not confirmed.
    CompareDialog* shown = open(dialog(false, true));
    pickFrom(shown, QDate(2026, 11, 1));
    EXPECT_EQ(shown->draft().kind, CompareKind::custom);
    EXPECT_EQ(shown->draft().fromDay, QStringLiteral("2026-11-01"));
    EXPECT_FALSE(button(shown, "health.compare.confirm")->controlEnabled());
    shown->apply();
    // The count is still zero for the whole test: the valid rows above were never applied, and the
    // refused ones did not close.
    EXPECT_EQ(closes, 0);
}

// Follows one comparison from editing to the store: a confirmed draft closes the dialog, sends one
// reload and is kept by the store. Cancelling closes and sends nothing.
TEST_F(CompareDialogTest, ApplyClosesAtOnceAndAppliesOnce)
{
    welcomeHidden();
    loadWith(DashboardFixtures::answer());
    // Loading the page has already sent view requests, so the later checks count from here.
    const qint64 loads = backend.count(QStringLiteral("dashboard.view"));
    CompareDialog* shown = open(dialog());
    // Editing a day leaves the draft with a day of its own, which gives the preset chosen next
    // something to overwrite.
    pickFrom(shown, QDate(2026, 1, 1));
    EXPECT_EQ(shown->draft().fromDay, QStringLiteral("2026-01-01"));
    KitTest::click(shown->group()->row(CompareKind::previous));
    EXPECT_EQ(shown->draft().fromDay, QStringLiteral("2026-11-20")) << "a preset overwrites the edited days";
    KitTest::click(button(shown, "health.compare.confirm"));
    // The reload request is still unanswered at this point, so the close cannot have waited for
    // its reply.
    EXPECT_EQ(closes, 1) << "closed before the reload answered";
    EXPECT_EQ(backend.count(QStringLiteral("dashboard.view")), loads + 1);
    ASSERT_TRUE(store->compare().has_value());
    EXPECT_EQ(store->compare()->kind, CompareKind::previous);
    EXPECT_FALSE(store->compare()->fromDay.has_value()) << "previous carries no days";
    // Answers the pending reload before the second dialog opens, so the store is no longer waiting
    // when cancel is tried.
    Fake::answerJSON(last(QStringLiteral("dashboard.view")), DashboardFixtures::answer());

    CompareDialog* cancelled = open(dialog());
    KitTest::click(button(cancelled, "health.compare.cancel"));
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(backend.count(QStringLiteral("dashboard.view")), loads + 1);
}

// Shows a day in the order and with the separators of its locale, always with two-digit day and
// month in these cases. An empty day gives a dash, and so does 2024-3-5: without the leading zeros
// it does not count as a day.
TEST_F(CompareDialogTest, DayFieldTexts)
{
    const QString dash(QChar(0x2014));
    EXPECT_EQ(DayField::shownText(QString(), QStringLiteral("en-US")), dash);
    EXPECT_EQ(DayField::shownText(QStringLiteral("2024-3-5"), QStringLiteral("en-US")), dash);
    EXPECT_EQ(DayField::shownText(QStringLiteral("2024-03-05"), QStringLiteral("en-US")), QStringLiteral("03/05/2024"));
    EXPECT_EQ(DayField::shownText(QStringLiteral("2024-03-05"), QStringLiteral("de")), QStringLiteral("05.03.2024"));
    EXPECT_EQ(DayField::shownText(QStringLiteral("2024-03-05"), QStringLiteral("ja")), QStringLiteral("2024/03/05"));
}

// Drives a single field outside the dialog: open, pick, pick the same day again, then hover.
TEST_F(CompareDialogTest, DayFieldPicking)
{
    DayField field(QStringLiteral("From"), QString(), QStringLiteral("en-US"), &host.window);
    host.show();
    field.show();
    QSignalSpy picked(&field, &DayField::dayPicked);
    KitTest::click(field.button());
    ASSERT_TRUE(field.isOpen());
    auto* calendar = TestSupport::widgetNamed<QCalendarWidget>(&field, QStringLiteral("From"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate()) << "an unparsed day opens on today";
    // Picking does three things: it closes the calendar, stores the day and emits it as year,
    // month and day text.
    field.pick(QDate(2024, 3, 7));
    EXPECT_FALSE(field.isOpen());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.front().front().toString(), QStringLiteral("2024-03-07"));
    // Opens the calendar again so that the second pick has something to close. The day is
    // unchanged, so no signal follows and the count stays at one.
    field.toggle();
    field.pick(QDate(2024, 3, 7));
    EXPECT_EQ(picked.size(), 1) << "the same day writes nothing";
    EXPECT_FALSE(field.isOpen());
    EXPECT_EQ(field.button()->accessibleName(), QStringLiteral("From: 03/07/2024"));
    // The click above may have left the button hovered. Leaving first gives a known resting state
    // with a border opacity of 0.16, before entering raises it to 0.28.
    KitTest::leave(field.button());
    EXPECT_DOUBLE_EQ(field.button()->borderOpacity(), 0.16);
    KitTest::enter(field.button(), QRectF(field.button()->rect()).center());
    KitTest::move(field.button(), QRectF(field.button()->rect()).center());
    EXPECT_NEAR(field.button()->borderOpacity(), 0.28, 1e-9);
}

// Renders the dialog twice with last year disabled: once with the draft it starts from when no
// comparison is set, and once with a from day later than the to day so that the error is shown.
TEST_F(CompareDialogTest, Renders)
{
    const Dialog model = dialog(true);
    UITest::renderView(QStringLiteral("compare"), 448, [&] {
        return new CompareDialog(*store, model, CompareDraft(model, std::nullopt), [] {});
    });
    UITest::renderView(QStringLiteral("compare-error"), 448, [&] {
        const DodiZavudiKit::CompareRequest outOfOrder{CompareKind::custom,
                                                       QStringLiteral("2024-05-10"), QStringLiteral("2024-05-01")};
        return new CompareDialog(*store, model, CompareDraft(model, outOfOrder), [] {});
    });
}

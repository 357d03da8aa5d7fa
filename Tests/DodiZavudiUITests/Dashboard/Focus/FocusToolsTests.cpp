// The tool row: when it is left out, which groups and capsules it draws, and what a press sends.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusTools.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartFocusMode;
using Tools = FocusTools::Tools;

namespace {

Tools tools(const char* json) { return Tools::decode(DodiZavudiKit::JSONValue::parse(QByteArray(json))); }

// The trend view and window 0 are the selected choices, and the baseline is off but carries a
// note. Five capsules follow from this: two views, two windows and the baseline.
const char* const full =
    R"({"views":[{"id":"trend","label":"Verlauf","selected":true},{"id":"cumulative","label":"Summe","selected":false}],)"
    R"("smoothing":{"label":"Glätten","options":[{"window":0,"label":"Aus","selected":true},{"window":7,"label":"7 T","selected":false}]},)"
    R"("baseline":{"label":"Basis","on":false,"note":"28 Tage"}})";

QStringList titles(const FocusTools& row)
{
    // Keeps the order of capsules(), which the tests rely on when they compare whole lists.
    QStringList result;
    for (const DashboardButton* capsule : row.capsules())
        result.append(capsule->label().text);
    return result;
}

QStringList labels(const FocusTools& row)
{
    QStringList result;
    // Collects the texts beside the capsules. Capsule titles are not among them; titles() reads
    // those.
    for (const DashboardText* text : row.findChildren<DashboardText*>())
        result.append(text->text());
    return result;
}

} // namespace

TEST(FocusToolsEmpty, OnlyWithoutViewsSmoothingAndBaseline)
{
    EXPECT_TRUE(FocusTools::isEmpty(tools("{}")));
    // An empty list of views counts as no views. Smoothing without options and a baseline with
    // only `tooFew` still count as content, because the row draws their texts.
    EXPECT_TRUE(FocusTools::isEmpty(tools(R"({"views":[]})")));
    EXPECT_FALSE(FocusTools::isEmpty(tools(R"({"views":[{"id":"trend","label":"V","selected":true}]})")));
    EXPECT_FALSE(FocusTools::isEmpty(tools(R"({"smoothing":{"label":"G","options":[]}})")));
    EXPECT_FALSE(FocusTools::isEmpty(tools(R"({"baseline":{"tooFew":"Zu wenig"}})")));
}

// All three actions write to one list, so a test sees what was sent and also in which order.
class FocusToolsTest : public UITest::DashboardFixture {
protected:
    FocusTools* make(const Tools& shown)
    {
        FocusTools::Actions actions;
        actions.selectMode = [this](ChartFocusMode mode) { sent.append(QStringLiteral("mode ") + rawValue(mode)); };
        actions.selectSmoothing = [this](qint64 window) { sent.append(QStringLiteral("smoothing %1").arg(window)); };
        actions.toggleBaseline = [this] { sent.append(QStringLiteral("baseline")); };
        row = new FocusTools(shown, std::move(actions), &host.window);
        // The height depends on the width, since groups can wrap onto further lines.
        row->resize(600, row->heightForWidth(600));
        host.show();
        return row;
    }

    UITest::Host host;
    FocusTools* row = nullptr;
    QStringList sent;
};

TEST_F(FocusToolsTest, EveryCapsuleSendsItsChoiceTheActiveOneToo)
{
    make(tools(full));
    EXPECT_EQ(titles(*row), (QStringList{"Verlauf", "Summe", "Aus", "7 T", "Basis"}));
    EXPECT_EQ(labels(*row), (QStringList{"Glätten", "28 Tage"}));
    // Presses the selected capsules as well: "mode trend" and "smoothing 0" are sent though both
    // are already active, so the row does not filter repeated choices.
    for (DashboardButton* capsule : row->capsules())
        capsule->trigger();
    EXPECT_EQ(sent, (QStringList{"mode trend", "mode cumulative", "smoothing 0", "smoothing 7", "baseline"}));
    // The active capsules carry the selected state; the row itself never changes them.
    QStringList selected;
    // The selection is read through the accessible state, after every capsule was pressed. It
    // still matches the decoded answer, and the baseline, being off, is not in it.
    for (DashboardButton* capsule : row->capsules()) {
        QAccessible::State state;
        capsule->addAccessibleState(state);
        if (state.selected)
            selected.append(capsule->label().text);
    }
    EXPECT_EQ(selected, (QStringList{"Verlauf", "Aus"}));
}

TEST_F(FocusToolsTest, GroupsShowOnlyWhatTheAnswerOffers)
{
    make(tools(R"({"views":[],"smoothing":{"label":"Glätten","options":[]},"baseline":{"tooFew":"Zu wenig Werte"}})"));
    EXPECT_TRUE(titles(*row).isEmpty());
    EXPECT_EQ(labels(*row), (QStringList{"Glätten", "Zu wenig Werte"}));
    // make() only overwrites the pointer, and the window would keep the old row as a child, so it
    // is deleted first.
    delete row;
    // Without a note the baseline is a capsule alone, with no text next to it.
    make(tools(R"({"baseline":{"label":"Basis","on":true}})"));
    EXPECT_EQ(titles(*row), (QStringList{"Basis"}));
    EXPECT_TRUE(labels(*row).isEmpty());
}

TEST_F(FocusToolsTest, NarrowRowsWrapWholeGroupsOntoCentredLines)
{
    make(tools(full));
    // 220 is too narrow for all groups on one line. Capsules 0 and 1 are the views, 2 and 3 the
    // smoothing windows.
    row->resize(220, row->heightForWidth(220));
    QCoreApplication::processEvents();
    const QList<DashboardButton*> capsules = row->capsules();
    // The two view capsules share a line; smoothing starts the next one.
    EXPECT_EQ(capsules[0]->mapTo(row, QPoint()).y(), capsules[1]->mapTo(row, QPoint()).y());
    EXPECT_LT(capsules[1]->mapTo(row, QPoint()).y(), capsules[2]->mapTo(row, QPoint()).y());
    EXPECT_EQ(capsules[2]->mapTo(row, QPoint()).y(), capsules[3]->mapTo(row, QPoint()).y());
    // A line is centred: the space left of the view group equals the space right of it.
    const QWidget* views = capsules[0]->parentWidget();
    // QRect::right() is the last pixel inside, hence the extra 1. A group at x 40 that is 140 wide
    // ends at 179, and 220 - 179 - 1 = 40. The tolerance of 1 covers an odd remainder.
    EXPECT_NEAR(views->x(), row->width() - views->geometry().right() - 1, 1);
}

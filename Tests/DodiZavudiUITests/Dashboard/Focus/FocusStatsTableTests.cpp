// The statistics statsTable: its parts, the grid's rows and rules, beside or below, and the copy outcome.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusStatsTable.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "Platform/Pasteboard.h"
#include "TestSupport/FakePasteboard.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartFocusStats;
using DodiZavudiKit::CopyFeedback;

namespace {

// Pastes the extra text into the object right after the range, so it must be empty or begin with a
// comma: `,"zoomHint":"Tage"` gives an object with two members. The result goes through the real
// decoder.
ChartFocusStats stats(const QString& extra)
{
    return ChartFocusStats::decode(
        DodiZavudiKit::JSONValue::parse(QStringLiteral(R"({"range":"1.–7. März"%1})").arg(extra).toUtf8()));
}

// Three rows for three cases: one with all its cells, one with only an `empty` text and a colour
// that is no hex value, and one with neither cells nor `empty`. The leading comma lets it follow
// the range in stats().
const QString statsTable = QStringLiteral(
    R"(,"table":{"head":{"avg":"Mittel","median":"Median","min":"Tief","max":"Hoch"},"rows":[)"
    R"({"name":"Schlaf","color":"#5b8def","cells":{"avg":"7:10","median":"7:05","min":"6:01","minDate":"3. März",)"
    R"("max":"8:12","maxDate":"5. März","coverage":"7/7"}},{"name":"Tief","color":"kein","empty":"Keine Werte"},)"
    R"({"name":"Leer","color":"#fff"}]})");
// In the raw string \t stays a backslash and a t. The JSON parser turns it into the tab that the
// pasteboard test expects.
const QString copy =
    QStringLiteral(R"(,"copy":{"label":"Kopieren","copied":"Kopiert","failed":"Nicht kopiert","text":"A\tB"})");

// Replaces the general pasteboard by a fake for each test, so copies can be read back and made to
// fail.
class FocusStatsTableTest : public UITest::DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        Platform::Pasteboard::setGeneral(&pasteboard);
    }
    void TearDown() override
    {
        // The fake is a member of this fixture, so it is taken out before it is destroyed and the
        // global pointer never dangles.
        Platform::Pasteboard::setGeneral(nullptr);
        DashboardFixture::TearDown();
    }

    FocusStatsTable* make(const ChartFocusStats& shown, std::optional<QString> error = std::nullopt, int width = 900)
    {
        view = new FocusStatsTable(shown, std::move(error), &host.window);
        // Uses the height the view asks for at this width. A widget without a height for its width
        // answers -1, and 300 then stands in.
        view->setGeometry(0, 0, width, view->heightForWidth(width) > 0 ? view->heightForWidth(width) : 300);
        host.show();
        // Lets the pending layout run, so tests can read positions and visibility at once.
        QCoreApplication::processEvents();
        return view;
    }

    UITest::Host host{QSize(1000, 600)};
    Platform::FakePasteboard pasteboard;
    FocusStatsTable* view = nullptr;
};

// The texts the view shows, in the order it made them.
QStringList shownTexts(const QWidget* view)
{
    QStringList texts;
    // isVisibleTo asks whether a text would show if the view did, so texts that are explicitly
    // hidden are left out.
    for (const DashboardText* text : view->findChildren<DashboardText*>())
        if (text->isVisibleTo(view))
            texts.append(text->text());
    return texts;
}

} // namespace

TEST_F(FocusStatsTableTest, TheRangeLineKeepsTheSeparatorOfAnEmptyHint)
{
    // A missing hint gives the range alone, while an empty one still brings the " · " after it.
    // The decoder therefore has to keep absent and empty apart.
    EXPECT_EQ(FocusStatsTable::rangeText(stats(QString())), QStringLiteral("1.–7. März"));
    EXPECT_EQ(FocusStatsTable::rangeText(stats(QStringLiteral(R"(,"zoomHint":"")"))), QStringLiteral("1.–7. März · "));
    EXPECT_EQ(FocusStatsTable::rangeText(stats(QStringLiteral(R"(,"zoomHint":"Tage")"))),
                                         QStringLiteral("1.–7. März · Tage"));
}

TEST_F(FocusStatsTableTest, ATableWithoutCopyAndEmptyListsDrawNothing)
{
    // The error is present but holds a null string, which must draw no line, just like the empty
    // cumulative list. The table has rows, yet without `copy` no table is made at all.
    make(stats(statsTable + QStringLiteral(R"(,"cumulative":[])")), QString());
    EXPECT_EQ(view->table(), nullptr);
    EXPECT_EQ(shownTexts(view), QStringList{QStringLiteral("1.–7. März")}) << "the range line alone";
}

TEST_F(FocusStatsTableTest, RowsWithoutCellsSpanTheValuesAndEveryRowHasARule)
{
    make(stats(
        statsTable + copy +
        QStringLiteral(R"(,"cumulative":[{"text":"+52 km","muted":false},{"text":"seit 1. März","muted":true}])")));
    ASSERT_NE(view->table(), nullptr);
    CopyTableButton* button = UITest::oneShownNamed<CopyTableButton>(view, QStringLiteral("Kopieren"));
    ASSERT_NE(button, nullptr);
    // The search starts at the button's parent, because the grid lies beside the button and not
    // inside it.
    const auto* grid = button->parentWidget()->findChild<StatsGrid*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ruleCount(), 4); // under the head and after each of the three rows
    QStringList texts;
    for (const QLabel* label : grid->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Keine Werte")));
    EXPECT_EQ(texts.count(QString()), 1); // the row without `empty` keeps a blank cell
    QStringList lines;
    // Leaves out the range line and all texts inside the table, so what remains are the cumulative
    // lines. The suffix records whether a line uses the muted colour role.
    for (const DashboardText* line : view->findChildren<DashboardText*>())
        if (line->isVisibleTo(view) && line->text() != QStringLiteral("1.–7. März") &&
                                                                      !view->table()->isAncestorOf(line))
            lines.append(line->text() + (line->colorRole() == &DashboardPalette::muted ? " (muted)" : ""));
    EXPECT_EQ(lines, (QStringList{"+52 km", "seit 1. März (muted)"}));
}

TEST_F(FocusStatsTableTest, TheButtonMovesUnderTheGridWhenBothDoNotFitBeside)
{
    make(stats(statsTable + copy), std::nullopt, 900);
    EXPECT_TRUE(view->table()->beside());
    // The same view is narrowed rather than built anew, so this also checks that a resize moves
    // the button. The events must run before the new place can be read.
    view->resize(560, view->heightForWidth(560));
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->table()->beside());
}

TEST_F(FocusStatsTableTest, ACopyThatDidNotTakeShowsTheFailedCaptionNeverTheCopiedOne)
{
    make(stats(statsTable + copy));
    CopyTableButton* button = UITest::oneShownNamed<CopyTableButton>(view, QStringLiteral("Kopieren"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("A\tB"));
    EXPECT_EQ(button->caption(), QStringLiteral("Kopiert"));
    // The first copy succeeded, so the button still shows "Kopiert" when the second one fails. The
    // failure has to replace that caption and be announced on its own.
    pasteboard.failsWrites = true;
    button->trigger();
    EXPECT_EQ(button->feedback().state(), CopyFeedback::State::failed);
    EXPECT_EQ(button->caption(), QStringLiteral("Nicht kopiert"));
    EXPECT_EQ(announcer.announced, (QStringList{"Kopiert", "Nicht kopiert"}));
    // Leaving the view resets the button.
    view->hide();
    EXPECT_EQ(button->caption(), QStringLiteral("Kopieren"));
}

TEST_F(FocusStatsTableTest, AChangedErrorIsShownAndAnnounced)
{
    // Starts without an error, so the single announcement can only come from the change made by
    // setContent.
    make(stats(QString()));
    view->setContent(stats(QString()), QStringLiteral("Statistik nicht geladen"));
    EXPECT_EQ(shownTexts(view), (QStringList{QStringLiteral("1.–7. März"), QStringLiteral("Statistik nicht geladen")}));
    EXPECT_EQ(announcer.announced, (QStringList{"Statistik nicht geladen"}));
}

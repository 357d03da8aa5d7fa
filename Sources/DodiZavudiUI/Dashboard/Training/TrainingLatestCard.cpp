/*
 * The constructor puts the whole card together once: a muted title, then either a WorkoutHead or,
 * without a head, the line that plainLine() makes from the list entry. Alongside the widgets it
 * collects the words for the button's accessible name. That column becomes the content of the
 * ContentButton, which is then wrapped in a dashboard card. There is no setter, so another workout
 * needs a new card.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingLatestCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Layout/WorkoutSportSymbol.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "DodiZavudiUI/Dashboard/Training/ContentButton.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutHead.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {

using Style = TrainingLatestCardStyle;
using BramwickUI::wholePoints;

// Wrapping is off, so a long type or date is not broken at its spaces into a second line.
DashboardText* oneLine(const QString& text, double size, QFont::Weight weight, DashboardText::Role role)
{
    auto* label = new DashboardText(text, size, weight, role);
    label->setWordWrap(false);
    return label;
}

QWidget* plainLine(const DodiZavudiKit::WorkoutListEntry& entry)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(wholePoints(Style::lineSpacing));
    row->addWidget(new LineIcon(DodiZavudiKit::WorkoutSportSymbol::name(entry.sport), &DashboardPalette::accent));
    DashboardText* type = oneLine(entry.type, Style::figureSize, QFont::Bold, &DashboardPalette::text);
    // The font is copied, changed and set back. The spacing is absolute, so -0.55 pulls the
    // letters together by that many pixels whatever the font size.
    QFont font = type->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, Style::figureLetterSpacing);
    type->setFont(font);
    row->addWidget(type);
    row->addWidget(oneLine(entry.date, Style::detailSize, QFont::Normal, &DashboardPalette::muted));
    // The stretch pushes the amount and chevron to the right edge; the fixed gap still parts them
    // from the date once the stretch has shrunk to nothing.
    row->addStretch(1);
    row->addSpacing(wholePoints(Style::amountGap));
    row->addWidget(oneLine(entry.amount, Style::figureSize, QFont::Bold, &DashboardPalette::text));
    row->addWidget(oneLine(QStringLiteral("\u203A"), Style::detailSize, QFont::Normal, &DashboardPalette::muted));
    return line;
}

} // namespace

TrainingLatestCard::TrainingLatestCard(const QString& title, const DodiZavudiKit::WorkoutListEntry& entry,
                                       const std::optional<DodiZavudiKit::TrainingHomeView::LatestHead>& head,
                                       std::function<void()> open, QWidget* parent)
    : QWidget(parent)
{
    auto* label = new QWidget;
    auto* column = new QVBoxLayout(label);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(wholePoints(Style::spacing));
    auto* heading = new DashboardText(title, Style::titleSize, QFont::Normal, &DashboardPalette::muted);
    column->addWidget(heading);
    // Joined with ", " below: "Latest", "Run", "Monday" and "5 km" give "Latest, Run, Monday, 5
    // km". With a head, only the title and the head's title are spoken, and the entry is not used.
    QStringList spoken{title};
    if (head) {
        column->addWidget(new WorkoutHead(head->title, head->sport, head->head, false, false));
        spoken.append(head->title);
    } else {
        column->addWidget(plainLine(entry));
        spoken.append({entry.type, entry.date, entry.amount});
    }
    m_button = new ContentButton(label, Shape::rounded(Style::buttonRadius), std::move(open));
    m_button->setAccessibleName(spoken.join(QStringLiteral(", ")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        dashboardCard(m_button, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

} // namespace DodiZavudiUI

/*
 * Builds the sources card in one pass: wrapping source lines, two muted paragraphs and the mark,
 * stacked in a column that is then wrapped in a dashboard card. Nothing here updates the texts
 * afterwards, so changed sources need a new card.
 */
#include "DodiZavudiUI/Dashboard/Summary/SourcesCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

SourcesCard::SourcesCard(const DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::SourcesSection& sources,
                         QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    using Style = SourcesCardStyle;
    column->setContentsMargins(0, 0, 0, BramwickUI::wholePoints(Style::bottom));
    column->setSpacing(0);
    auto* lines = new QWidget;
    // The false aligns the texts of a line at their bottom edges.
    auto* flow = new FlowLayout(Style::lineSpacing, Style::wrapSpacing, false, lines);
    // Each source is one item of the flow, so it moves to the next line as a whole when it no
    // longer fits.
    for (const QString& line : sources.lines)
        flow->addWidget(selectableText(line, Style::lineSize, QFont::Normal, &DashboardPalette::muted));
    column->addWidget(lines);
    column->addWidget(mutedParagraph(sources.rule, Style::ruleTop));
    column->addWidget(mutedParagraph(sources.disclaimer, Style::disclaimerTop));
    auto* mark = new LumoMark(store.text(QStringLiteral("health.partOf")),
                                         store.text(QStringLiteral("health.lumoMarkAria")), LumoMark::Size::small);
    // The alignment keeps the mark from being stretched across the column.
    column->addWidget(mark, 0, Qt::AlignLeft);
    stack->setAccessibleName(sources.title);
    setAccessibleName(sources.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(stack, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

} // namespace DodiZavudiUI

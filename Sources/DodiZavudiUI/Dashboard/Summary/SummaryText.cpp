/*
 * Builds the wrapping, selectable labels that the summary cards share; the paragraph and figure
 * variants start from the same base label and then add a margin or tracking.
 */
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"

#include "BramwickUI/Layout/WholePoints.h"

#include <cmath>

namespace DodiZavudiUI {

DashboardText* selectableText(const QString& text, double size, QFont::Weight weight, DashboardText::Role role)
{
    auto* label = new DashboardText(text, size, weight, role);
    label->setWordWrap(true);
    label->setSelectable(true);
    return label;
}

DashboardText* mutedParagraph(const QString& text, double topSpacing)
{
    DashboardText* paragraph =
        selectableText(text, SummaryTextStyle::paragraphSize, QFont::Normal, &DashboardPalette::muted);
    // The gap is the label's own top margin, so the minimum height below has to count it along
    // with one line of text.
    paragraph->setContentsMargins(0, BramwickUI::wholePoints(topSpacing), 0, 0);
    // An empty text still takes its line.
    paragraph->setMinimumHeight(paragraph->fontMetrics().height() + BramwickUI::wholePoints(topSpacing));
    return paragraph;
}

DashboardText* figureText(const QString& text, double size)
{
    DashboardText* figure = selectableText(text, size, QFont::Bold, &DashboardPalette::text);
    // font() hands out a copy, so the tracking takes effect only once the font is set back.
    QFont font = figure->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, SummaryTextStyle::figureTracking);
    figure->setFont(font);
    return figure;
}

} // namespace DodiZavudiUI

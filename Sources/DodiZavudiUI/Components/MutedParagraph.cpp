/*
 * Sets up a spaced text as a selectable muted paragraph whose height follows its width.
 */
#include "DodiZavudiUI/Components/MutedParagraph.h"

#include "BramwickUI/Layout/WholePoints.h"

#include <cmath>

namespace DodiZavudiUI {

MutedParagraph::MutedParagraph(const QString& text, double top, QWidget* parent)
    : SpacedText(text, MutedParagraphStyle::textSize, QFont::Normal, &DashboardPalette::muted,
                 MutedParagraphStyle::lineSpacing, parent)
{
    setSelectable(true);
    setContentsMargins(0, BramwickUI::wholePoints(top), 0, BramwickUI::wholePoints(MutedParagraphStyle::bottom));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // A new QSizePolicy has this flag off, so it is set before the policy replaces the widget's
    // own.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace DodiZavudiUI

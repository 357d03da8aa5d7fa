#include "DodiZavudiUI/Components/MutedParagraph.h"

#include "BramwickUI/Layout/WholePoints.h"

#include <cmath>

namespace DodiZavudiUI {

MutedParagraph::MutedParagraph(const QString& text, double top, QWidget* parent)
    : SpacedText(text, 13.8, QFont::Normal, &DashboardPalette::muted, 4.2, parent)
{
    setSelectable(true);
    setContentsMargins(0, BramwickUI::wholePoints(top), 0, 14);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace DodiZavudiUI

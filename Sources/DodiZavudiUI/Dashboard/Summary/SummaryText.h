#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

namespace DodiZavudiUI {

struct SummaryTextStyle {
    static constexpr double paragraphSize = 13.8;
    static constexpr double figureTracking = -0.5;
};

// A muted paragraph that wraps, with room above it. Stands in for the cards' shared muted paragraph
// until that lands.
DashboardText* mutedParagraph(const QString& text, double topSpacing);

// A selectable text; core texts are plain text.
DashboardText* selectableText(const QString& text, double size, QFont::Weight weight, DashboardText::Role role);

// A figure: bold, tracking -0.5.
DashboardText* figureText(const QString& text, double size);

} // namespace DodiZavudiUI

#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QWidget>

namespace DodiZavudiUI {

struct SourcesCardStyle {
    // The source lines wrap like words: between them, and between wrapped lines.
    static constexpr double lineSize = 11.8;
    static constexpr double lineSpacing = 16;
    static constexpr double wrapSpacing = 12;
    // Above the rule and the disclaimer, and below the mark.
    static constexpr double ruleTop = 13.8;
    static constexpr double disclaimerTop = 0;
    static constexpr double bottom = 14;
    // The card's padding: top, sides, bottom.
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The last card of the dashboard: where the data comes from, the calculation rule, a disclaimer and
// the product mark. The section title is only the card's accessible name.
class SourcesCard : public QWidget {
    Q_OBJECT

public:
    SourcesCard(const DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::SourcesSection& sources,
                QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

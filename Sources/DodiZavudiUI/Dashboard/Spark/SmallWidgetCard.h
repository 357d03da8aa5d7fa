#pragma once

#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

namespace DodiZavudiUI {

struct SmallWidgetCardStyle {
    // The card's least height, and its padding: top, sides, bottom.
    static constexpr double minHeight = 132;
    static constexpr double cardTop = 14;
    static constexpr double cardSide = 14;
    static constexpr double cardBottom = 12;
    static constexpr double spacing = 6;
    static constexpr double titleSize = 12.5;
    static constexpr double figureSize = 24;
    static constexpr double emptySize = 13;
    static constexpr double trendSize = 11.5;
    static constexpr int trendLines = 2;
    // Above the spark, and its height.
    static constexpr double sparkGap = 4;
    static constexpr double sparkHeight = 34;
};

// An older, self-contained card of one widget: title, main figure, trend and a canvas spark in the
// dashboard palette. It opens only a widget with a chart focus.
class SmallWidgetCard : public OpeningCard {
    Q_OBJECT

public:
    SmallWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText, std::function<void()> onOpen,
                    QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

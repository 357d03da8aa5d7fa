#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardNotice.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QWidget>

namespace DodiZavudiUI {

struct EmptyPeriodCardStyle {
    static constexpr double textSize = 13.8;
    // Above and below the explanation, and between it and the button.
    static constexpr double textMargin = 14;
    static constexpr double spacing = 12;
    // The card's padding: top, sides, bottom.
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 16;
};

// A period without data: the core's explanation and, when the core labels one, a button that opens
// the data-status settings.
class EmptyPeriodCard : public QWidget {
    Q_OBJECT

public:
    EmptyPeriodCard(const DodiZavudiKit::EmptyPeriodHint& hint, ShowSettings showSettings, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

#pragma once

#include "DodiZavudiKit/Models/Widgets/WidgetTraining.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

class DashboardControl;
class DashboardText;
class LineIcon;

struct TrainingOverviewCardStyle {
    // Between heading, form and latest workout; the card's padding: top, sides, bottom.
    static constexpr double spacing = 12;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
    static constexpr double ringRadius = 12;
    // The heading: title and chevron.
    static constexpr double titleSize = 14.7;
    static constexpr double headingGap = 8;
    // The form line: its title and sentence.
    static constexpr double formTitleSize = 12.6;
    static constexpr double formTextSize = 13.1;
    static constexpr double rowGap = 10;
    // The latest workout: label over icon, type, date and amount, the amount a little further off.
    static constexpr double latestGap = 4;
    static constexpr double latestLabelSize = 11.52;
    static constexpr double figureSize = 16.8;
    static constexpr double dateSize = 13.1;
    static constexpr double amountGap = 2;
};

// The widget board's training tile: title with a chevron, the current form in one line and the latest
// workout; the whole card opens the training area.
class TrainingOverviewCard : public QWidget {
    Q_OBJECT

public:
    TrainingOverviewCard(const QString& title, const DodiZavudiKit::WidgetTraining& content, const QString& latestLabel,
                         std::function<void()> open, QWidget* parent = nullptr);

    // A new answer's form and latest workout in place; false, changing nothing, when the title changed
    // or the card would gain or lose one of them.
    bool present(const QString& title, const DodiZavudiKit::WidgetTraining& content, std::function<void()> open);

private:
    QString m_title;
    QString m_latestLabel;
    DashboardControl* m_button;
    // The form line: title and sentence.
    DashboardText* m_formTitle = nullptr;
    DashboardText* m_formText = nullptr;
    // The latest workout.
    LineIcon* m_sport = nullptr;
    DashboardText* m_type = nullptr;
    DashboardText* m_date = nullptr;
    DashboardText* m_amount = nullptr;
};

} // namespace DodiZavudiUI

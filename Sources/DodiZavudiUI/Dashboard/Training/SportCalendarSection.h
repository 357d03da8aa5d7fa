#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace DodiZavudiUI {

// A text key's text, as the owner looks it up.
using TrainingText = std::function<QString(const QString& key)>;

// The calendar of one sport: the heat map's tabs above the heat map of the chosen tab; a loading line
// before the answer, a failure line with a retry link after a failure.
class SportCalendarSection : public QWidget {
    Q_OBJECT

public:
    SportCalendarSection(const std::optional<DodiZavudiKit::SportCalendarView>& calendar, bool failed,
                         const QList<ChartTabBar::Item>& tabs, const QString& tabID,
                         std::function<void(const QString&)> onSelectTab, const std::optional<QString>& selectedDay,
                         const QString& label, const TrainingText& text, std::function<void(const QString&)> onPickDay,
                         std::function<void()> onRetry, QWidget* parent = nullptr);
};

// The row of sport tabs: capsules that wrap, never a segmented control, named for assistive technology.
class SportTabBar : public QWidget {
    Q_OBJECT

public:
    SportTabBar(const QList<ChartTabBar::Item>& items, const std::optional<QString>& selected, const QString& label,
                std::function<void(const QString&)> onSelect, QWidget* parent = nullptr);
};

struct WorkoutPageContentStyle {
    // Between the page and what stands with it.
    static constexpr qreal spacing = 12;
};

// One workout's page, or its loading or failure line.
class WorkoutPageContent : public QWidget {
    Q_OBJECT

public:
    WorkoutPageContent(const std::optional<DodiZavudiKit::WorkoutSummaryView>& detail, bool failed,
                       const TrainingText& text, std::function<void()> onRetry, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

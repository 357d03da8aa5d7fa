#pragma once

#include <QPointer>
#include <QWidget>

namespace DodiZavudiKit {
class DashboardStore;
struct DayBriefView;
struct WorkoutSummaryView;
} // namespace DodiZavudiKit

namespace DodiZavudiUI {

class DashboardButton;

struct DayBriefCardStyle {
    static constexpr qreal titleSize = 14.7;
    // Between the title and the close button, and between the sections.
    static constexpr qreal headerSpacing = 12;
    static constexpr qreal sectionSpacing = 11;
    static constexpr qreal summarySize = 14.1;
    static constexpr qreal summaryLineSpacing = 2.8;
    static constexpr qreal summaryTop = 8.8;
    static constexpr qreal summaryBottom = 11.2;
    // Above the empty text and the disclaimer.
    static constexpr qreal paragraphTop = 13.8;
    // The loading or error line with its links.
    static constexpr qreal pendingTextSize = 12.8;
    static constexpr qreal pendingSpacing = 8;
    static constexpr qreal closeSize = 12;
    static constexpr qreal linkRingRadius = 3;
    // Scrolled to, the brief stops this far below the sticky header.
    static constexpr qreal scrollGap = 8;
    // The card's padding: top, sides, bottom.
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The selected day's brief on the page: title with close, summary, topic sections and disclaimer; while
// it loads a spinner line, after a failure the error with a retry link. It draws the store's state alone.
class DayBriefCard : public QWidget {
    Q_OBJECT

public:
    explicit DayBriefCard(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* dayPart(const DodiZavudiKit::DayBriefView& brief);
    QWidget* pendingContent();
    DashboardButton* closeButtonLabelled(const QString& label);
    void openWorkout(const DodiZavudiKit::WorkoutSummaryView& workout);
    void retry();

    QPointer<DodiZavudiKit::DashboardStore> m_store;
    QWidget* m_card = nullptr;
};

} // namespace DodiZavudiUI

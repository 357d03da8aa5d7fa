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

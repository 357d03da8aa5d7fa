#pragma once

#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"

#include <QPointer>
#include <QWidget>

namespace DodiZavudiKit {
class DashboardStore;
} // namespace DodiZavudiKit

namespace DodiZavudiUI {

struct DayBriefWidgetStyle {
    static constexpr qreal titleSize = 15;
    static constexpr qreal summarySize = 13;
    static constexpr qreal summaryLineSpacing = 2;
    static constexpr qreal workoutLineSize = 12.5;
    static constexpr qreal errorSize = 12.8;
    static constexpr qreal spacing = 10;
    // The card's padding: top, sides, bottom.
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The widget board's read-only day brief of one day: title, summary and, per section, only its charts
// and workout lines. It loads its day into the store's one widget-brief slot when first shown and again
// whenever its day, the period or the dashboard answer changes; what comes while the dashboard loads
// shows once it has loaded.
class DayBriefWidget : public QWidget {
    Q_OBJECT

public:
    DayBriefWidget(DodiZavudiKit::DashboardStore& store, QString day, QString title, QWidget* parent = nullptr);

    // What the load task is identified by: "day|days|viewEpoch".
    QString loadIdentity() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the card shows: the parts of the brief it draws, else the error, else the loading line.
    struct Shown {
        std::optional<DodiZavudiKit::DayBriefView> brief;
        std::optional<QString> error;
        bool operator==(const Shown&) const = default;
    };

    Shown shownNow() const;
    void reloadIfChanged();
    void rebuild();
    QWidget* briefContent(const DodiZavudiKit::DayBriefView& brief);

    QPointer<DodiZavudiKit::DashboardStore> m_store;
    QString m_day;
    QString m_title;
    QString m_loaded; // the identity of the last load started
    QWidget* m_card = nullptr;
    Shown m_shown; // what m_card was built for
    bool m_rebuildPending = false;
};

} // namespace DodiZavudiUI

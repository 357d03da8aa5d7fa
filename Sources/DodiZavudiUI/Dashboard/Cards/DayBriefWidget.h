#pragma once

#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

// The widget board's read-only day brief of one day: the brief's title and summary and, per section,
// its night chart and workout lines, or the tile's own title over a failure or a spinner. It loads its
// day into the store's widget-brief slot when first shown and again when the day, the period or the
// answer changes.
class DayBriefWidget : public QWidget {
    Q_OBJECT

public:
    DayBriefWidget(DodiZavudiKit::DashboardStore& store, QString day, QString title, QWidget* parent = nullptr);

    // What the tile shows: "brief", "error" or "loading".
    QString state() const { return m_state; }
    // The load's identity: the day, the period and the answer's epoch.
    QString loadKey() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadIfNeeded();
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    QString m_day;
    QString m_title;
    QString m_loaded;
    QString m_state;
    QVBoxLayout* m_column;
};

} // namespace DodiZavudiUI

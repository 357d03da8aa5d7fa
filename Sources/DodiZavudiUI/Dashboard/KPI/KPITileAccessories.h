#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

// Wraps a widget-board KPI tile: the same tooltip, Copy menu and (i) as the strip's tiles, and a click
// that opens the chart or training page behind the KPI instead of only focusing it. The pointing hand
// shows always, also without a target.
class KPITileAccessories : public QWidget {
    Q_OBJECT

public:
    KPITileAccessories(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::DashboardKPI kpi,
                       const std::function<QWidget*()>& tile, QWidget* parent = nullptr);

    // A new answer's figure for the tile: its tooltip, Copy text and (i) follow; the (i) is built again
    // only for a changed help.
    void setKPI(DodiZavudiKit::DashboardKPI kpi);

    // Runs unawaited; the store may go away meanwhile, so the tasks hold it weakly.
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showKPI(bool newHelp);

    QPointer<DodiZavudiKit::DashboardStore> m_store;
    DodiZavudiKit::DashboardKPI m_kpi;
    QWidget* m_info = nullptr;
};

} // namespace DodiZavudiUI

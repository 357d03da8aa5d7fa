#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

#include <QMarginsF>

namespace DodiZavudiUI {

class ActiveRing;
class DashboardText;
class KPIIcon;

struct KPICardStyle {
    // Leading, top, trailing, bottom.
    static constexpr QMarginsF padding{14, 14, 14, 13};
    static constexpr double radius = 12;
    // Below the icon, the label and the value.
    static constexpr double iconGap = 7;
    static constexpr double labelGap = 3;
    static constexpr double trendGap = 4;
    static constexpr double labelSize = 11.5;
    static constexpr double valueSize = 20.5;
    static constexpr double valueTracking = -0.61;
    static constexpr double trendSize = 11.2;
    // The active tile's tint: the ink at this opacity.
    static constexpr double activeInk = 0.03;
};

// One headline figure of the strip: icon, label, value and trend line. A click focuses the KPI's
// section (or clears it when already active); the active tile is tinted and ringed in its group's colour.
class KPICard : public DashboardControl {
    Q_OBJECT

public:
    KPICard(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::DashboardKPI kpi, QWidget* parent = nullptr);

    const DodiZavudiKit::DashboardKPI& kpi() const { return m_kpi; }
    bool isActive() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QPainterPath hitShape() const override;
    QSizeF visualSize() const override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshActive();

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::DashboardKPI m_kpi;
    KPIIcon* m_icon = nullptr;
    ActiveRing* m_ring = nullptr;
    QWidget* m_info = nullptr;
};

} // namespace DodiZavudiUI

#include "DodiZavudiUI/Dashboard/KPI/KPITileAccessories.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIInfoButton.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIOpenRoute.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::DashboardStore;

namespace {

QCoro::Task<> openTrainingHome(QPointer<DashboardStore> store)
{
    if (store)
        co_await store->openTraining(DodiZavudiKit::TrainingLevel::home());
}

QCoro::Task<> openChart(QPointer<DashboardStore> store, ChartSectionID section, QString tab)
{
    if (store)
        co_await store->focus().open(section, tab);
}

} // namespace

KPITileAccessories::KPITileAccessories(DashboardStore& store, DodiZavudiKit::DashboardKPI kpi,
                                       const std::function<QWidget*()>& tile, QWidget* parent)
    : QWidget(parent), m_store(&store), m_kpi(std::move(kpi))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* wrapped = tile();
    layout->addWidget(wrapped);
    wrapped->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setToolTip(store.kpiHint(m_kpi).value_or(QString()));
    copyContextMenu(this, m_kpi.copyText(), store);
    if (m_kpi.help)
        m_info = kpiInfoButton(*m_kpi.help, store, this);
}

void KPITileAccessories::open()
{
    if (!m_store)
        return;
    const KPIOpenRoute route = KPIOpenRoute::of(m_kpi.targetSection);
    switch (route.kind) {
    case KPIOpenRoute::Kind::focusKPI:
        m_store->focusKPI(m_kpi.id);
        return;
    case KPIOpenRoute::Kind::trainingHome:
        BramwickUI::startTask(openTrainingHome(m_store));
        return;
    case KPIOpenRoute::Kind::chart:
        if (const std::optional<DodiZavudiKit::ChartTab> tab = m_store->selectedTab(route.chart))
            BramwickUI::startTask(openChart(m_store, route.chart, tab->id));
        else
            m_store->focusKPI(m_kpi.id);
        return;
    }
}

void KPITileAccessories::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QWidget::mouseReleaseEvent(event);
}

void KPITileAccessories::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_info) {
        placeInfoButton(m_info, this);
        m_info->raise();
    }
}

} // namespace DodiZavudiUI

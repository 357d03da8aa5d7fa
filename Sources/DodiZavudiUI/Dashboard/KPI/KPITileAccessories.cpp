/*
 * Wraps a tile built by the caller and adds a tooltip, a Copy menu, an info button and a click
 * action. The constructor and setKPI() both end in showKPI(), which renews what depends on m_kpi;
 * open() reads m_kpi at the click and picks the route. Once the store is gone, both do nothing.
 */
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

// Section and tab come by value because the coroutine can outlive the locals of open().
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
    // The tile lets mouse events through, so the release reaches this wrapper.
    wrapped->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    showKPI(true);
}

void KPITileAccessories::setKPI(DodiZavudiKit::DashboardKPI kpi)
{
    // Compared before the move below overwrites the old help.
    const bool newHelp = kpi.help != m_kpi.help;
    m_kpi = std::move(kpi);
    showKPI(newHelp);
}

void KPITileAccessories::showKPI(bool newHelp)
{
    if (!m_store)
        return;
    setToolTip(m_store->kpiHint(m_kpi).value_or(QString()));
    // The previous menu connection goes first, or handlers would pile up with each new KPI.
    disconnect(this, &QWidget::customContextMenuRequested, this, nullptr);
    copyContextMenu(this, m_kpi.copyText(), *m_store);
    if (!newHelp)
        return;
    delete m_info;
    m_info = m_kpi.help ? kpiInfoButton(*m_kpi.help, *m_store, this) : nullptr;
    // A child added to an already visible parent stays hidden until shown.
    if (m_info)
        m_info->show();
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
        // Without a selected tab there is no chart to open, so the click focuses the KPI instead.
        if (const std::optional<DodiZavudiKit::ChartTab> tab = m_store->selectedTab(route.chart))
            BramwickUI::startTask(openChart(m_store, route.chart, tab->id));
        else
            m_store->focusKPI(m_kpi.id);
        return;
    }
}

void KPITileAccessories::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the tile and released outside does not count as a click.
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

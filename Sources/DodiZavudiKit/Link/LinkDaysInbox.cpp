/*
 * Holds back or forwards a requested period, depending on whether a dashboard store exists yet.
 */
#include "DodiZavudiKit/Link/LinkDaysInbox.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

namespace DodiZavudiKit {

void LinkDaysInbox::request(qint64 days, DashboardStore* store)
{
    if (!store) {
        m_pending = days;
        return;
    }
    m_pending.reset();
    // Passed as parameters, not captured: the coroutine can outlive this temporary lambda, and
    // parameters live in its frame.
    [](QPointer<DashboardStore> target, qint64 period) -> QCoro::Task<> {
        if (target)
            co_await target->selectDays(period);
    }(QPointer<DashboardStore>(store), days);
}

void LinkDaysInbox::apply(DashboardStore& store)
{
    if (const std::optional<qint64> days = std::exchange(m_pending, std::nullopt))
        store.preselect(*days);
}

} // namespace DodiZavudiKit

#include "DodiZavudiKit/Dashboard/TakeOverAction.h"

#include <QPointer>

namespace DodiZavudiKit {

QCoro::Task<> TakeOverAction::run()
{
    if (!m_perform)
        co_return;
    QPointer<TakeOverAction> self(this);
    const bool ok = co_await m_perform();
    if (!self || !ok)
        co_return; // the writer role did not change: the banner stays
    setConfirmationShown(true);
    co_await Platform::sleepFor(m_clock, confirmationTime);
    if (self)
        setConfirmationShown(false);
}

} // namespace DodiZavudiKit

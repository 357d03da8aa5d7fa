#include "DodiZavudiApp/Link/HealthUpdateResponder.h"

#include <QCoreApplication>
#include <QTimer>

namespace DodiZavudiApp {

using BramwickLinkCore::LinkUpdateAnswer;

QCoro::Task<LinkUpdateAnswer> HealthUpdateResponder::prepareUpdate()
{
    co_return m_busy&& m_busy() ? LinkUpdateAnswer::busy : LinkUpdateAnswer::ok;
}

QCoro::Task<> HealthUpdateResponder::answerSent(LinkUpdateAnswer answer)
{
    if (answer != LinkUpdateAnswer::ok || !m_terminate)
        co_return;
    // After the work under way, so the answer's line is out before the shut-down starts.
    QTimer::singleShot(0, QCoreApplication::instance(), m_terminate);
    co_return;
}

} // namespace DodiZavudiApp

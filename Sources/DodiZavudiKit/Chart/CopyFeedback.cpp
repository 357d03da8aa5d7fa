#include "DodiZavudiKit/Chart/CopyFeedback.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

QCoro::Task<> sleepOnSystemClock(Platform::Clock::Duration delay)
{
    co_await Platform::sleepFor(Platform::Clock::system(), delay);
}

} // namespace

CopyFeedback::CopyFeedback(Platform::Clock::Duration resetAfter, Sleep sleep, QObject* parent)
    : QObject(parent), m_resetAfter(resetAfter), m_sleep(sleep ? std::move(sleep) : Sleep(sleepOnSystemClock))
{
}

void CopyFeedback::copy(const QString& text, const std::function<bool(const QString&)>& write)
{
    const quint64 ticket = ++m_resetTicket;
    if (!write(text)) {
        setState(State::failed);
        return;
    }
    setState(State::copied);
    resetLater(ticket);
}

void CopyFeedback::cancel()
{
    ++m_resetTicket;
    setState(State::idle);
}

void CopyFeedback::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

QCoro::Task<> CopyFeedback::resetLater(quint64 ticket)
{
    const QPointer<CopyFeedback> self(this);
    const Sleep sleep = m_sleep;
    try {
        co_await sleep(m_resetAfter);
    } catch (...) {
        co_return; // a sleep that ends by failure leaves the state alone
    }
    if (self && self->m_resetTicket == ticket && self->m_state != State::idle)
        self->setState(State::idle);
}

} // namespace DodiZavudiKit

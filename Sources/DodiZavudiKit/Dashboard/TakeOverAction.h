#pragma once

#include "Platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace DodiZavudiKit {

// The manual take-over of the writer role shown by banners; the link host installs the operation.
class TakeOverAction : public QObject {
    Q_OBJECT

public:
    using Perform = std::function<QCoro::Task<bool>()>;

    explicit TakeOverAction(QObject* parent = nullptr) : QObject(parent) {}

    const Perform& perform() const { return m_perform; }
    void setPerform(Perform perform) { m_perform = std::move(perform); }

    bool confirmationShown() const { return m_confirmationShown; }
    void setConfirmationShown(bool shown)
    {
        if (shown == m_confirmationShown)
            return;
        m_confirmationShown = shown;
        Q_EMIT confirmationShownChanged();
    }

    // Runs the take-over; after a success the confirmation shows for 5 s on the continuous clock.
    // Overlapping runs each perform it.
    QCoro::Task<> run(Platform::Clock& clock = Platform::Clock::system())
    {
        if (!m_perform)
            co_return;
        QPointer<TakeOverAction> self(this);
        const bool tookOver = co_await m_perform();
        if (!self || !tookOver)
            co_return;
        setConfirmationShown(true);
        co_await Platform::sleepFor(clock, std::chrono::seconds(5));
        if (self)
            setConfirmationShown(false);
    }

Q_SIGNALS:
    void confirmationShownChanged();

private:
    Perform m_perform;
    bool m_confirmationShown = false;
};

} // namespace DodiZavudiKit

#pragma once

#include "Platform/Clock.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>

namespace DodiZavudiKit {

// The copy button's feedback: copied for a while after a successful copy, failed until the next one.
class CopyFeedback : public QObject {
    Q_OBJECT

public:
    enum class State { idle, copied, failed };
    using Sleep = std::function<QCoro::Task<>(Platform::Clock::Duration)>;

    static constexpr std::chrono::seconds defaultResetAfter{2};

    // The default sleep waits on the continuous clock.
    explicit CopyFeedback(Platform::Clock::Duration resetAfter = defaultResetAfter, Sleep sleep = {},
                          QObject* parent = nullptr);

    State state() const { return m_state; }

    void copy(const QString& text, const std::function<bool(const QString&)>& write);
    void cancel();

Q_SIGNALS:
    void stateChanged(DodiZavudiKit::CopyFeedback::State state);

private:
    void setState(State state);
    QCoro::Task<> resetLater(quint64 ticket);

    Platform::Clock::Duration m_resetAfter;
    Sleep m_sleep;
    State m_state = State::idle;
    // Moves on with every copy and cancel; a reset whose ticket is old does nothing.
    quint64 m_resetTicket = 0;
};

} // namespace DodiZavudiKit

/*
 * Gives an asker the result of a provider call or, when the call is late, a substitute. run()
 * takes a slot, arms a timer and starts worker(); the two race on one ResumeOnce, and the first
 * value wins. A late worker still runs to its end. The counters have no lock, so run() and the
 * worker's end must share a thread.
 */
#pragma once

#include "BramwickLink/Runners/ResumeOnce.h"

#include "Platform/Clock.h"
#include "Platform/SystemLog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace BramwickLink {

// The pattern every runner follows: at most `maxConcurrent` provider calls in flight, each asker
// answered by `deadline` at the latest. A slot is given back only when its provider call returns.
template <typename Answer> class LinkRunner : public std::enable_shared_from_this<LinkRunner<Answer>> {
public:
    using Work = std::function<QCoro::Task<Answer>()>;

    LinkRunner(Platform::Clock::Duration deadline, int maxConcurrent, const Platform::Logger& log, QString fullLine,
               Platform::Clock& clock)
        : m_deadline(deadline), m_maxConcurrent(maxConcurrent), m_log(log), m_fullLine(std::move(fullLine)),
          m_clock(clock)
    {
    }

    QCoro::Task<Answer> run(Work work, Answer busy, Answer timeout)
    {
        if (m_running >= m_maxConcurrent) {
            if (!m_warnedFull) {
                m_warnedFull = true;
                m_log.error(m_fullLine);
            }
            co_return busy;
        }
        ++m_running;
        auto once = std::make_shared<ResumeOnce<Answer>>();
        auto box = std::make_shared<TaskBox>();
        const Platform::TimerHandle timer = m_clock.schedule(m_deadline, [once, box, timeout] {
            if (once->resume(timeout))
                box->cancel();
        });
        // QCoro tasks start eagerly, so the provider call begins here and goes on after the task
        // is dropped. The weak pointer keeps it from prolonging the runner's life.
        worker(this->weak_from_this(), once, box, timer, std::move(work));
        co_return co_await once->wait();
    }

    int running() const { return m_running; }
    bool warnedFull() const { return m_warnedFull; }

private:
    // Holds `work` by value: a coroutine lambda's captures live in the closure, which must last
    // until its task ends.
    static QCoro::Task<> worker(std::weak_ptr<LinkRunner> runner, std::shared_ptr<ResumeOnce<Answer>> once,
                                std::shared_ptr<TaskBox> box, Platform::TimerHandle timer, Work work)
    {
        if (!box->isCancelled())
            once->resume(co_await work());
        timer.cancel();
        if (const auto self = runner.lock()) {
            // With a maximum of 2, falling from 2 to 1 re-arms the log line for the next full
            // spell.
            if (--self->m_running < self->m_maxConcurrent)
                self->m_warnedFull = false;
        }
    }

    Platform::Clock::Duration m_deadline;
    int m_maxConcurrent;
    const Platform::Logger& m_log;
    QString m_fullLine;
    Platform::Clock& m_clock;
    int m_running = 0;
    bool m_warnedFull = false;
};

} // namespace BramwickLink

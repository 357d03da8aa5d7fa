#pragma once

#include "DodiZavudiKit/Link/WriterController.h"
#include "DodiZavudiKit/Link/WriterTakeoverCoreState.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace DodiZavudiKit {

// Applies the take-over rule now and then: first 600 s after it starts, then hourly.
class WriterTakeoverCheck {
public:
    using CoreState = WriterTakeoverCoreState;
    using CoreSupplier = std::function<QCoro::Task<std::optional<CoreState>>()>;

    // `startedAt` is the app's start on the clock's continuous time.
    WriterTakeoverCheck(std::shared_ptr<WriterController> writer, Platform::Clock::Duration startedAt,
                        CoreSupplier core, Platform::Clock& clock = Platform::Clock::system());
    ~WriterTakeoverCheck() { stop(); }
    WriterTakeoverCheck(const WriterTakeoverCheck&) = delete;
    WriterTakeoverCheck& operator=(const WriterTakeoverCheck&) = delete;

    // Until `stop()` or the check's end.
    QCoro::Task<> run();
    void stop() { m_state->stopped = true; }
    // Nothing when the check ends before the core's answer.
    QCoro::Task<std::optional<BramwickLinkCore::WriterRecord>> checkOnce();

private:
    // Kept apart from the object, so that a check that outlives its owner's core call sees it is gone.
    struct State {
        std::shared_ptr<WriterController> writer;
        Platform::Clock::Duration startedAt;
        CoreSupplier core;
        Platform::Clock* clock;
        bool stopped = false;
    };

    static QCoro::Task<std::optional<BramwickLinkCore::WriterRecord>> check(std::weak_ptr<State> weak);

    std::shared_ptr<State> m_state;
};

} // namespace DodiZavudiKit

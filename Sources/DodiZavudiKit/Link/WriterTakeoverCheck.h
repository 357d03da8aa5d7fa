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
    WriterTakeoverCheck(std::shared_ptr<WriterController> writer, Platform::Clock::Duration startedAt, CoreSupplier core,
                        Platform::Clock& clock = Platform::Clock::system());
    ~WriterTakeoverCheck() { stop(); }
    WriterTakeoverCheck(const WriterTakeoverCheck&) = delete;
    WriterTakeoverCheck& operator=(const WriterTakeoverCheck&) = delete;

    // Until `stop()`.
    QCoro::Task<> run();
    void stop() { *m_stopped = true; }
    QCoro::Task<std::optional<BramwickLinkCore::WriterRecord>> checkOnce();

private:
    std::shared_ptr<WriterController> m_writer;
    Platform::Clock::Duration m_startedAt;
    CoreSupplier m_core;
    Platform::Clock& m_clock;
    std::shared_ptr<bool> m_stopped = std::make_shared<bool>(false);
};

} // namespace DodiZavudiKit

#pragma once

#include "BramwickLinkCore/Protocol/LinkUpdate.h"

#include <functional>

namespace DodiZavudiApp {

// Lets the assistant app update the family: refuses while work runs that a quit would cut short
// (backup or restore, data repair, a sync), otherwise quits once the answer went out.
class HealthUpdateResponder final : public BramwickLinkCore::LinkUpdateResponder {
public:
    HealthUpdateResponder(std::function<bool()> busy, std::function<void()> terminate)
        : m_busy(std::move(busy)), m_terminate(std::move(terminate))
    {
    }

    QCoro::Task<BramwickLinkCore::LinkUpdateAnswer> prepareUpdate() override;
    QCoro::Task<> answerSent(BramwickLinkCore::LinkUpdateAnswer answer) override;

private:
    std::function<bool()> m_busy;
    std::function<void()> m_terminate;
};

} // namespace DodiZavudiApp

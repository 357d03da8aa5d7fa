#pragma once

#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Link/HealthDaySleepSource.h"
#include "DodiZavudiKit/Link/HealthLinkHandler.h"

namespace DodiZavudiKit {

// The core client as the link side sees it; link JSON crosses to the core's JSON as text.
class CoreHealthLink final : public HealthLinkCore, public HealthDaySleepSource {
public:
    explicit CoreHealthLink(CoreClient client) : m_client(std::move(client)) {}

    QCoro::Task<> setFetchPaused(bool paused) const override;
    QCoro::Task<SyncOutcome> sync() const override;
    QCoro::Task<bool> isSyncing() const override { return m_client.isSyncing(); }
    QCoro::Task<bool> isLocked() const override { return m_client.isLocked(); }
    QCoro::Task<BramwickLinkCore::JSONValue> query(QString method, BramwickLinkCore::JSONValue params) const override;
    QCoro::Task<QList<HealthSleepSpan>> daySleep(QString day) const override
    {
        return m_client.daySleep(std::move(day));
    }

    // Throws RPCError::invalidResult() for a value one side cannot carry.
    static JSONValue toCore(const BramwickLinkCore::JSONValue& value);
    static BramwickLinkCore::JSONValue toLink(const JSONValue& value);

private:
    CoreClient m_client;
};

} // namespace DodiZavudiKit

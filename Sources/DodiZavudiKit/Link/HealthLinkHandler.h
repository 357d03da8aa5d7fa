#pragma once

#include "DodiZavudiKit/Link/WriterController.h"

#include "BramwickLink/Server/LinkAppHandler.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace DodiZavudiKit {

// The core operations the link side needs.
class HealthLinkCore {
public:
    struct SyncOutcome {
        bool ok = false;
        std::optional<QString> lastSyncAt;
    };
    virtual ~HealthLinkCore() = default;
    virtual QCoro::Task<> setFetchPaused(bool paused) const = 0;
    virtual QCoro::Task<SyncOutcome> sync() const = 0;
    virtual QCoro::Task<bool> isSyncing() const = 0;
    virtual QCoro::Task<bool> isLocked() const = 0;
    virtual QCoro::Task<BramwickLinkCore::JSONValue> query(QString method,
                                                           BramwickLinkCore::JSONValue params) const = 0;
};

// The one window operation the link side needs: "dashboard" with an optional period, or "settings".
class HealthLinkUI {
public:
    virtual ~HealthLinkUI() = default;
    virtual QCoro::Task<> open(QString view, std::optional<qint64> days) = 0;
};

// This app's answers on the link: hello, status, open, the writer role, a sync of the shared data
// while this app writes, and the health queries, which go to the core's link methods.
class HealthLinkHandler : public BramwickLink::LinkAppHandler {
public:
    struct Parts {
        std::shared_ptr<WriterController> writer;
        std::function<QCoro::Task<std::shared_ptr<const HealthLinkCore>>()> core;
        std::shared_ptr<HealthLinkUI> ui;
        QString appVersion;
        QString sharedFolder;
        std::function<void(QString event, BramwickLinkCore::JSONValue data)> broadcast;
        std::function<QCoro::Task<bool>()> gateReady;
        std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep;
        QString appId;
    };

    static const QStringList& capabilities();
    static BramwickLinkCore::JSONValue writerChangedEvent(const BramwickLinkCore::WriterRecord& record);
    static BramwickLinkCore::JSONValue writerAnswer(const BramwickLinkCore::WriterRecord& record);
    static constexpr int readyChecks = 51;
    static constexpr std::chrono::milliseconds readyPause{100};

    explicit HealthLinkHandler(Parts parts);

    QCoro::Task<BramwickLinkCore::HelloResponse> hello(BramwickLinkCore::HelloRequest request) override;
    QCoro::Task<BramwickLinkCore::JSONValue> status() override;
    QCoro::Task<> open(std::optional<QString> view, std::optional<QString> id) override;
    QCoro::Task<BramwickLinkCore::WriterRecord> setWriter(BramwickLinkCore::WriterMode mode) override;
    QCoro::Task<BramwickLinkCore::JSONValue> call(QString method,
                                                  std::optional<BramwickLinkCore::JSONValue> params) override;
    // "health.writer", as the writer controller publishes it.
    ImmediateAnswer immediateAnswer() const override;

private:
    QCoro::Task<std::shared_ptr<const HealthLinkCore>> readyCore() const;
    QCoro::Task<BramwickLinkCore::JSONValue> sync() const;
    QCoro::Task<BramwickLinkCore::JSONValue> query(QString coreMethod, BramwickLinkCore::JSONValue params) const;

    Parts m_parts;
};

} // namespace DodiZavudiKit

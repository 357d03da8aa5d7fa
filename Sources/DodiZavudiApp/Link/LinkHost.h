#pragma once

#include "DodiZavudiApp/Link/LinkUI.h"
#include "DodiZavudiApp/Link/WriterStartup.h"

#include "BramwickLink/Server/LinkServer.h"
#include "BramwickLinkCore/Protocol/TrustPolicy.h"
#include "DodiZavudiKit/Link/FetchGate.h"
#include "DodiZavudiKit/Link/WriterController.h"
#include "DodiZavudiKit/Link/WriterTakeoverCheck.h"

#include "Platform/Clock.h"
#include "Platform/ExecutableTrust.h"
#include "Platform/SystemLog.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

namespace DodiZavudiKit {
class CoreProcess;
class DashboardStore;
class SettingsStore;
class TakeOverAction;
} // namespace DodiZavudiKit

namespace DodiZavudiApp {

class CoreModel;

// The application's host of the family link: the writer role, the fetch gate, the link server under
// the short name "health" and the automatic take-over. Lives on the GUI thread as long as the delegate;
// the model and the stores reach it only through weak references and callbacks.
class LinkHost : public QObject {
    Q_OBJECT

public:
    struct Setup {
        QString home;
        QString fallbackDirectory; // where the socket goes when the link folder cannot hold it
        Platform::ExecutableTrust trust;
        BramwickLinkCore::TrustPolicy policy = BramwickLinkCore::TrustPolicy::production();
        Platform::Clock* clock = &Platform::Clock::system();
        QString appVersion;
        QString appId;
        QString logSubsystem;

        static Setup forApplication(const QString& home);
    };

    // What the server's requests ask of the application.
    struct Delegate {
        LinkUI::OpenView openFromLink;
        std::function<bool()> updateBusy;
        std::function<void()> terminate;
    };

    LinkHost(DodiZavudiKit::CoreProcess& process, Setup setup, QObject* parent = nullptr);
    ~LinkHost() override;

    const BramwickLinkCore::WriterRecord& startWriter();
    // `retryFor`: a relaunched instance keeps trying while the old one still holds the socket's lock.
    void startServer(CoreModel& model, Delegate delegate, std::chrono::milliseconds retryFor = {});
    // Hands the running server over for the stop at the end of the run.
    std::unique_ptr<BramwickLink::LinkServer> takeServer() { return std::move(m_server); }

    void attach(DodiZavudiKit::DashboardStore& store);
    void attach(DodiZavudiKit::SettingsStore& store);
    void coreStarted();
    void retryGate();
    void lumoInstalled(bool installed);

    bool lumoWrites() const { return m_lumoWrites; }
    DodiZavudiKit::WriterController& writer() { return *m_writer; }
    DodiZavudiKit::FetchGate& gate() { return *m_gate; }
    bool takeoverCheckRunning() const { return m_takeoverCheck != nullptr; }

    // Whenever the fetch gate turns ready.
    std::function<void()> onStateChange;

Q_SIGNALS:
    void serverStarted(bool listening);

private:
    void writerChanged(const BramwickLinkCore::WriterRecord& record);
    QCoro::Task<> handleWriterChanges();
    void publishLumoWrites(bool writes);
    void coreHealthDataChanged();
    void broadcast(const QString& event, const BramwickLinkCore::JSONValue& data);
    QCoro::Task<bool> takeOver();
    void performTakeOverFor(DodiZavudiKit::TakeOverAction& action);
    void startTakeoverCheck();
    void listen(Platform::Clock::Duration deadline);

    DodiZavudiKit::CoreProcess& m_process;
    Setup m_setup;
    Platform::Logger m_log;
    std::shared_ptr<DodiZavudiKit::WriterController> m_writer;
    std::shared_ptr<WriterStartup> m_startup;
    // Shared with its own sends, which may still be under way when the host goes.
    std::shared_ptr<DodiZavudiKit::FetchGate> m_gate;
    std::unique_ptr<BramwickLink::LinkServer> m_server;
    QPointer<DodiZavudiKit::DashboardStore> m_dashboard;
    QPointer<DodiZavudiKit::SettingsStore> m_settings;
    bool m_lumoWrites = false;
    Platform::Clock::Duration m_startedAt;
    std::unique_ptr<DodiZavudiKit::WriterTakeoverCheck> m_takeoverCheck;
    std::deque<BramwickLinkCore::WriterRecord> m_writerChanges;
    bool m_handlingWriterChanges = false;
};

} // namespace DodiZavudiApp

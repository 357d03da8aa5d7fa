#pragma once

#include "DodiZavudiKit/Backends/DashboardBackend.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/HealthImport/HealthImporter.h"
#include "DodiZavudiKit/IOSApp/IOSAppModelSupport.h"
#include "DodiZavudiKit/IOSApp/IOSAppPhase.h"
#include "DodiZavudiKit/IOSApp/IOSCoreSession.h"
#include "DodiZavudiKit/IOSApp/IOSImportError.h"
#include "DodiZavudiKit/IOSApp/IOSImportSteps.h"
#include "DodiZavudiKit/IOSData/KeyStore.h"
#include "DodiZavudiKit/JSCore/JSCoreHost.h"
#include "DodiZavudiKit/JSCore/JSCoreStart.h"
#include "DodiZavudiKit/Texts/Messages.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimeZone>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class BundleInfo;
class Defaults;
} // namespace Platform

namespace DodiZavudiKit {

class DashboardStore;
class ImportMetricsRecorder;

// The phone build's root, on the GUI thread: it starts the core in process from the data key, routes
// the user through the onboarding, runs the health import and resets the data. Each observed value
// has its own change signal, emitted only when the value changes (`dashboard` and `core` on every
// write). Results of work that a stop or an import restart overtook are dropped by generation.
class IOSAppModel : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 recentDays = HealthImporter::recentDays;
    static constexpr qint64 totalDays = HealthImporter::totalDays;
    static constexpr std::chrono::seconds callLimit{30};
    static constexpr std::chrono::seconds importLimit{120};
    static inline const QString appName = QStringLiteral("Lumo Health");
    static inline const QString healthConnectedKey = QStringLiteral("ios.healthConnected");
    static inline const QString demoChosenKey = QStringLiteral("ios.demoChosen");

    using StartCore = std::function<QCoro::Task<IOSCoreSession>(JSCoreStart)>;
    using MakeSource = std::function<std::shared_ptr<HealthSampleSource>()>;
    // Throws when read access was not granted.
    using RequestAuthorization = std::function<QCoro::Task<>()>;
    using MakeBackend = std::function<std::shared_ptr<DashboardBackend>(const CoreClient&)>;
    using Today = std::function<QString()>;

    struct Operations {
        StartCore startCore;
        MakeSource makeSource;
        RequestAuthorization requestAuthorization;
        MakeBackend makeBackend;
    };

    // Reads and starts nothing. Without `today`, the day of the current instant in `timeZone`.
    IOSAppModel(std::shared_ptr<KeyStore> keyStore, QString base, Platform::Defaults& defaults, Operations operations,
                QTimeZone timeZone, Today today, QString systemLocaleTag, QObject* parent = nullptr);
    ~IOSAppModel() override;

    // Each call makes a new in-process host over these scripts; the host's start error is thrown unchanged.
    static StartCore jsCoreStarter(QString bundleSource, QStringList prelude, JSCoreHost::LogFunction log);
    // The stand-in core of the bundle's own resources; none when they cannot be read.
    static std::optional<StartCore> jsCoreStarter(const Platform::BundleInfo& bundle, JSCoreHost::LogFunction log);

    // Observed values.
    const IOSAppPhase& phase() const { return m_phase; }
    DashboardStore* dashboard() const { return m_dashboard.get(); }
    const std::optional<IOSImportSteps>& historyProgress() const { return m_historyProgress; }
    std::optional<IOSImportError> importError() const { return m_importError; }
    bool isResetting() const { return m_isResetting; }
    bool isImportRunning() const { return m_isImportRunning; }
    const std::optional<Messages>& messages() const { return m_messages; }
    const std::optional<CoreClient>& core() const { return m_core; }
    const std::optional<QDateTime>& lastRefresh() const { return m_lastRefresh; }
    const std::optional<QString>& historyDoneThrough() const { return m_historyDoneThrough; }
    std::optional<double> historyFraction() const { return m_historyFraction; }

    bool offersWipeFromLock() const { return m_phase.isLocked(IOSKeyPlan::LockReason::failed); }
    bool hasAcceptedTerms() const;
    bool isHealthConnected() const;
    QString importStateFile() const;
    QString importMetricsFile() const;

    // Start, key and resets.
    QCoro::Task<> start();
    QCoro::Task<> sceneBecameActive();
    // Refused while a start runs: a second core must never open the same folder.
    QCoro::Task<> wipeAll();
    QCoro::Task<> wipeFromLock();
    QCoro::Task<> messagesChanged(Messages messages);

    // Onboarding.
    void continueFromWelcome();
    void back();
    void showSetupAgain();
    QCoro::Task<> acceptTerms();
    QCoro::Task<> connectHealth();
    QCoro::Task<> startDemo();
    QCoro::Task<> connectFromDemo();

    // Import controls.
    QCoro::Task<> refresh();
    QCoro::Task<> retryImport();
    QCoro::Task<> reimportAll();

Q_SIGNALS:
    void phaseChanged();
    void dashboardChanged();
    void historyProgressChanged();
    void importErrorChanged();
    void isResettingChanged();
    void isImportRunningChanged();
    void messagesUpdated();
    void coreChanged();
    void lastRefreshChanged();
    void historyDoneThroughChanged();
    void historyFractionChanged();

private:
    // IOSAppModel.cpp: start, launch, stop and resets.
    QCoro::Task<> launch(std::shared_ptr<const Platform::SecretBytes> key);
    QCoro::Task<> failLaunch(std::exception_ptr error);
    QCoro::Task<> createKeyAndLaunch();
    QCoro::Task<> resetData(bool resetSetup);
    QCoro::Task<> stopEverything();
    void startForwardingEvents(std::shared_ptr<RPCConnection> connection);

    // IOSAppModelImport.cpp: routing and the health import.
    QCoro::Task<> route(CoreSettingsSnapshot settings);
    QCoro::Task<> resumeHealth(std::optional<bool> hasMeasurements);
    void makeImporter(const CoreClient& client);
    void runImport();
    static QCoro::Task<> runImportTask(QPointer<IOSAppModel> self, std::shared_ptr<HealthImporter> importer,
                                       std::shared_ptr<IOSAppModelSupport::RunEnd> run, qint64 generation);
    void handle(const HealthImportProgress& report);
    QCoro::Task<> importFinished(qint64 generation, std::exception_ptr error);
    QCoro::Task<> finishRecent(qint64 generation);
    void finishMetrics(bool failed);
    void syncImportInfo();
    HealthImportState loadState() const;
    QCoro::Task<> restartFirstImport(bool showImportPage);
    QCoro::Task<std::optional<bool>> askHasMeasurements();
    QCoro::Task<> sendWelcomeDone();

    void setPhase(IOSAppPhase phase);
    void setHistoryProgress(std::optional<IOSImportSteps> steps);
    void setImportError(std::optional<IOSImportError> error);
    void setIsResetting(bool resetting);
    void setIsImportRunning(bool running);
    void setMessages(std::optional<Messages> messages);
    void setCore(std::optional<CoreClient> core);
    void setLastRefresh(std::optional<QDateTime> lastRefresh);
    void setHistoryDoneThrough(std::optional<QString> day);
    void setHistoryFraction(std::optional<double> fraction);
    void setDashboard(std::unique_ptr<DashboardStore> store, std::shared_ptr<DashboardBackend> backend);

    const std::shared_ptr<KeyStore> m_keyStore;
    const QString m_base;
    Platform::Defaults& m_defaults;
    const Operations m_operations;
    const QTimeZone m_timeZone;
    const Today m_today;
    const QString m_systemLocaleTag;

    IOSAppPhase m_phase;
    std::shared_ptr<DashboardBackend> m_backend; // outlives the store below
    std::unique_ptr<DashboardStore> m_dashboard;
    std::optional<IOSImportSteps> m_historyProgress;
    std::optional<IOSImportError> m_importError;
    bool m_isResetting = false;
    bool m_isImportRunning = false;
    std::optional<Messages> m_messages;
    std::optional<CoreClient> m_core;
    std::optional<QDateTime> m_lastRefresh;
    std::optional<QString> m_historyDoneThrough;
    std::optional<double> m_historyFraction;

    std::optional<IOSCoreSession> m_session;
    std::shared_ptr<HealthImporter> m_importer;
    std::shared_ptr<IOSAppModelSupport::RunEnd> m_importRun;
    std::unique_ptr<QObject> m_progressReader; // the receiving end of the importer's reports
    std::shared_ptr<bool> m_eventsCancelled;
    IOSImportSteps m_steps;
    qint64 m_generation = 0;
    qint64 m_stops = 0; // moved on only by stopEverything(), which a suspended launch checks
    bool m_finishingRecent = false;
    bool m_isStarting = false;
    std::shared_ptr<ImportMetricsRecorder> m_metrics;
    bool m_measuringFirstImport = false;
};

} // namespace DodiZavudiKit

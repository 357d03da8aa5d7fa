#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingModel.h"
#include "DodiZavudiApp/Shell/AppWindows.h"
#include "DodiZavudiApp/Updater.h"
#include "DodiZavudiKit/Texts/UpdateNoticeTexts.h"

#include "Platform/SystemLog.h"

#include <QVariantMap>

#include <optional>

namespace Platform {
class WindowFront;
}

namespace DodiZavudiApp {

// Decides whether and when the software-update framework may run: only in a build set up for
// updates, after the current terms are accepted, not before a background start is released, and
// without background checks while the family's assistant app looks after updates. Every update
// request carries the install id and the version.
class UpdateController final : public AppUpdates, public UpdaterDelegate, public OnboardingUpdates {
    Q_OBJECT

public:
    // The refusal of a background check, as the framework is told it.
    static QString refusalDomain();
    static constexpr int refusalCode = 1;
    static inline const QString refusalText = QStringLiteral("Lumo kümmert sich um die Updates");

    struct Setup {
        std::function<DodiZavudiKit::UpdateNoticeTexts()> noticeTexts;
        // None: this build has no update framework.
        UpdaterFactory makeUpdater;
        QVariantMap info;
        std::optional<QString> version;
        QString logSubsystem;
        // Whether the assistant's update marker is fresh now.
        std::function<bool()> lumoHandlesUpdates;
        // Shows a notice with one button; none: an application-modal alert.
        std::function<void(const QString& message, const QString& ok)> showNotice;
        Platform::WindowFront* front = nullptr;

        // The running application's bundle, without an update framework.
        static Setup forApplication(std::function<DodiZavudiKit::UpdateNoticeTexts()> noticeTexts);
    };

    explicit UpdateController(Setup setup, QObject* parent = nullptr);
    ~UpdateController() override;

    void start(const QString& dataFolder, bool termsAccepted) override;
    void startAfterBackgroundHold(const QString& dataFolder, std::function<bool()> termsAccepted) override;
    void backgroundHoldReleased() override;
    // Without an updater it tells the user why: the terms are pending, or this build has none.
    void checkForUpdates() override;
    void setAutomaticallyChecks(bool on);

    bool isConfigured() const override;
    bool isRunning() const override { return m_isRunning; }
    bool canCheck() const override { return m_canCheck; }
    bool automaticallyChecks() const { return m_automaticallyChecks; }
    bool waitsForTerms() const { return m_waitsForTerms; }
    std::optional<QString> pendingDataFolder() const override { return m_pendingDataFolder; }

    bool mayPerformBackgroundCheck() override;
    void willShowUpdate(bool handledByUserDriver) override;
    void didExtractUpdate() override;
    void willShowModalAlert() override;

Q_SIGNALS:
    void isRunningChanged();
    void canCheckChanged();
    void automaticallyChecksChanged();
    void waitsForTermsChanged();

private:
    void setCanCheck(bool can);
    void setAutomaticallyChecksShown(bool on);
    void setWaitsForTerms(bool waits);
    void showNotice();
    Platform::WindowFront& front() const;

    Setup m_setup;
    Platform::Logger m_log;
    std::unique_ptr<Updater> m_updater;
    bool m_isRunning = false;
    bool m_canCheck = false;
    bool m_automaticallyChecks = false;
    bool m_waitsForTerms = false;
    std::optional<QString> m_pendingDataFolder;
    std::optional<std::pair<QString, std::function<bool()>>> m_heldStart;
};

} // namespace DodiZavudiApp

#pragma once

#include "DodiZavudiKit/App/Lifecycle/LaunchCache.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "Platform/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

namespace Platform {
class SleepWake;
class DayChange;
} // namespace Platform

namespace DodiZavudiApp {

// Asks the dashboard store for a sync when one may be due: right after the first load, every 300 s,
// after a wake and when the link's fetch gate turned ready. Runs the one-time data repair first, holds
// back while another app writes the shared data, and reloads the dashboard when the day changes.
class AutoSyncController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds interval{300};

    AutoSyncController(DodiZavudiKit::LaunchCache& launchCache, Platform::Clock& clock, Platform::SleepWake& wake,
                       Platform::DayChange& dayChange, QObject* parent = nullptr);

    // Once per store: arms the timer and the observers and checks at once.
    void start(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::SettingsStore& settings);
    // One check soon, when started.
    void checkSoon();

    const std::optional<QDateTime>& lastAttempt() const { return m_lastAttempt; }
    bool dataFixDone() const { return m_dataFixDone; }

private:
    void armTimer();
    QCoro::Task<> check();
    QCoro::Task<bool> runDataFixIfNeeded(DodiZavudiKit::DashboardStore& store);

    DodiZavudiKit::LaunchCache& m_launchCache;
    Platform::Clock& m_clock;
    Platform::SleepWake& m_wake;
    Platform::DayChange& m_dayChange;
    QPointer<DodiZavudiKit::DashboardStore> m_store;
    QPointer<DodiZavudiKit::SettingsStore> m_settings;
    bool m_dataFixDone = false;
    std::optional<QDateTime> m_lastAttempt;
    Platform::TimerHandle m_timer;
    bool m_observing = false;
};

} // namespace DodiZavudiApp

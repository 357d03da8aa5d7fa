#pragma once

#include "DodiZavudiKit/App/Incoming/IncomingFileStatus.h"

#include "Platform/Clock.h"
#include "Platform/SystemLog.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// Files opened with the application, added to the Apple Health inbox one after another through the
// settings store. Zip archives are first copied into the private temporary folder, so the core reads
// a copy the user cannot move away meanwhile. Lives on the GUI thread with the core model.
class IncomingFileQueue : public QObject {
    Q_OBJECT

public:
    struct Setup {
        // The settings store once it exists.
        std::function<DodiZavudiKit::SettingsStore*()> settings;
        // True when the settings store will not come in this run (core stopped or failed).
        std::function<bool()> settingsWillNotCome;
        Platform::Clock* clock = &Platform::Clock::system();
        // Where zip archives are staged; empty: the private temporary folder.
        QString temporaryDirectory;
        QString logSubsystem;
    };

    static constexpr int settingsPolls = 1500;
    static constexpr std::chrono::milliseconds settingsPause{200};

    explicit IncomingFileQueue(Setup setup, QObject* parent = nullptr);

    DodiZavudiKit::IncomingFileStatus& status() { return m_status; }
    bool running() const { return m_running; }
    const QList<QUrl>& waiting() const { return m_waiting; }

    // Appends the files; the first call becomes the one runner and returns once the queue is empty or
    // given up, later calls meanwhile only append.
    QCoro::Task<> add(QList<QUrl> files);

    // Called when the queue is given up because the settings store will not come.
    std::function<void()> onAbandoned;

private:
    QCoro::Task<DodiZavudiKit::SettingsStore*> settingsWhenReady();
    QCoro::Task<std::optional<QString>> stageIfZip(QUrl file);
    void giveUp();

    Setup m_setup;
    Platform::Logger m_log;
    DodiZavudiKit::IncomingFileStatus m_status;
    QList<QUrl> m_waiting;
    bool m_running = false;
    // Counts the runs; a run that was given up stops at its next step.
    quint64 m_run = 0;
};

} // namespace DodiZavudiApp

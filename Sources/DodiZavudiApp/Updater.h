#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

namespace DodiZavudiApp {

// What the update controller asks of the software-update framework, and what the framework tells it.
// No such framework ships with this build; tests drive the controller's gates through a fake.
class Updater {
public:
    virtual ~Updater() = default;

    virtual void setRequestHeaders(const QMap<QString, QString>& headers) = 0;
    virtual bool canCheckForUpdates() const = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    virtual void startUpdater() = 0;
    virtual void checkForUpdates() = 0;

    // Set by the controller: called whenever the can-check flag may have changed.
    std::function<void()> canCheckChanged;
};

// The framework's questions and notices to its delegate.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;

    // A check the updater starts by itself in the background; user checks never ask.
    virtual bool mayPerformBackgroundCheck() = 0;
    virtual void willShowUpdate(bool handledByUserDriver) = 0;
    virtual void didExtractUpdate() = 0;
    virtual void willShowModalAlert() = 0;
};

using UpdaterFactory = std::function<std::unique_ptr<Updater>(UpdaterDelegate& delegate)>;

} // namespace DodiZavudiApp

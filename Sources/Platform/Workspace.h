#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Platform {

// A started instance, or the system's error number of the failed start.
struct RelaunchOutcome {
    bool started = false;
    int error = 0;

    explicit operator bool() const { return started; }
};

// The desktop's services for files and links.
class Workspace {
public:
    virtual ~Workspace() = default;

    // Opens the address with the default handler; true when one took it.
    virtual bool open(const QUrl& url) = 0;
    // Shows the item in the file browser (its folder is opened).
    virtual void reveal(const QString& path) = 0;
    // Moves a file or folder to the user's trash (the freedesktop trash); true on success.
    virtual bool moveToTrash(const QString& path) = 0;
    // Starts a new instance of this application with the given arguments, in a session of its own.
    virtual RelaunchOutcome relaunch(const QStringList& arguments) = 0;
    // Starts the app with that identifier, or brings it forward when it runs: found by its desktop
    // entry "<bundleID>.desktop"; false when it is not installed or could not be started.
    virtual bool openApplication(const QString& bundleID) = 0;

    static Workspace& system();
};

class DesktopWorkspace final : public Workspace {
public:
    bool open(const QUrl& url) override;
    void reveal(const QString& path) override;
    bool moveToTrash(const QString& path) override;
    RelaunchOutcome relaunch(const QStringList& arguments) override;
    bool openApplication(const QString& bundleID) override;
};

} // namespace Platform

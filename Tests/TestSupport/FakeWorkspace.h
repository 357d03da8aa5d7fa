/*
 * Replaces the desktop with lists and flags: a request is appended to its list, and those that
 * return something answer from public fields a test may change at any time. Requests are recorded
 * before the answer is chosen, so refused ones show up too.
 */
#pragma once

#include "Platform/Workspace.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace Platform {

// Records what was asked and answers as told.
class FakeWorkspace final : public Workspace {
public:
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return opens;
    }
    void reveal(const QString& path) override { revealed.append(path); }
    bool moveToTrash(const QString& path) override
    {
        trashed.append(path);
        return trashes;
    }
    RelaunchOutcome relaunch(const QStringList& arguments) override
    {
        relaunches.append(arguments);
        // Success carries error 0; with relaunchesSucceed off, the outcome is false with
        // relaunchError, 2 by default.
        return {relaunchesSucceed, relaunchesSucceed ? 0 : relaunchError};
    }

    bool openApplication(const QString& bundleID) override
    {
        openedApps.append(bundleID);
        // An application opens if its ID is in installedApps, which starts empty.
        return installedApps.contains(bundleID);
    }

    bool opens = true;
    bool trashes = true;
    bool relaunchesSucceed = true;
    int relaunchError = 2; // ENOENT
    QList<QUrl> opened;
    QStringList revealed;
    QStringList trashed;
    QList<QStringList> relaunches;
    QStringList installedApps;
    QStringList openedApps;
};

} // namespace Platform

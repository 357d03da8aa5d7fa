#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace DodiZavudiKit {

// What the settings store asks of the application; called on the GUI thread only, never throws.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // One folder chosen by the user; none when cancelled. `kind` says what it is for ("inbox",
    // "workouts", "export").
    virtual QCoro::Task<std::optional<QString>> pickFolder(QString kind) = 0;
    // Afterwards exactly this text is on the clipboard as plain text.
    virtual void copy(const QString& text) = 0;
    // Opens only links SettingsLinks::isAllowed accepts; ignores all others.
    virtual void open(const QUrl& url) = 0;
    // True only when the user chose the confirming button, labelled with the text of `confirmKey`.
    virtual QCoro::Task<bool> confirm(QString message, QString confirmKey, bool destructive) = 0;
    // False when the item did not go to the Trash.
    virtual QCoro::Task<bool> moveToTrash(QString path) = 0;
    virtual void relaunchApp() = 0;
    // Shows the item selected in the file browser.
    virtual void reveal(const QString& path) = 0;
};

// The one rule for web links: only https links with a host are ever opened.
struct SettingsLinks {
    // The link as a URL when it parses strictly and is allowed.
    static std::optional<QUrl> httpsURL(const QString& text);
    static bool isAllowed(const QUrl& url);
};

} // namespace DodiZavudiKit

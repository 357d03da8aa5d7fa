#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// The parts of a freedesktop desktop entry ("<bundle id>.desktop") needed to start or activate an app.
struct DesktopEntry {
    QString exec;
    bool dbusActivatable = false;

    // The [Desktop Entry] group of the file's text; none without one or without a way to start it.
    static std::optional<DesktopEntry> parse(const QString& text);
    // The entry of an app in the XDG application folders; none when the identifier is unsafe as a
    // file and bus name, or no folder has the entry.
    static std::optional<DesktopEntry> find(const QString& bundleID);
    // The Exec line as program and arguments, by the entry's quoting rules and with its field codes
    // dropped; empty when the line is malformed. Never run through a shell.
    static QStringList command(const QString& exec);
    // Letters, digits, dots, dashes and underscores, at least two elements: usable as a file name and
    // as a D-Bus name.
    static bool isSafeID(const QString& bundleID);
    // The object path of an app's D-Bus activation interface.
    static QString objectPath(const QString& bundleID);
};

} // namespace Platform

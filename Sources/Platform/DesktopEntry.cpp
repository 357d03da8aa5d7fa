/*
 * Turns an app's identifier into what is needed to launch it. find() checks the identifier before
 * using it in a file name, locates the entry and hands its text to parse(). command() splits an
 * Exec text into words, and objectPath() derives the D-Bus path from the identifier alone.
 */
#include "Platform/DesktopEntry.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Platform {

std::optional<DesktopEntry> DesktopEntry::parse(const QString& text)
{
    DesktopEntry entry;
    bool inMain = false;
    bool sawMain = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header ends the main group, so the Exec line of an action group does
            // not replace the app's own.
            inMain = line == QLatin1String("[Desktop Entry]");
            sawMain = sawMain || inMain;
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("DBusActivatable"))
            entry.dbusActivatable = value == QLatin1String("true");
    }
    if (!sawMain || (entry.exec.isEmpty() && !entry.dbusActivatable))
        return std::nullopt;
    return entry;
}

bool DesktopEntry::isSafeID(const QString& bundleID)
{
    // Each element starts with a letter or underscore and at least one dot is needed: "a.b"
    // passes, while "a", "a..b" and "a/b" fail.
    static const QRegularExpression safe(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+")));
    return bundleID.size() <= 255 && safe.match(bundleID).hasMatch();
}

std::optional<DesktopEntry> DesktopEntry::find(const QString& bundleID)
{
    if (!isSafeID(bundleID))
        return std::nullopt;
    const QString path =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, bundleID + QStringLiteral(".desktop"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(QString::fromUtf8(file.readAll()));
}

QStringList DesktopEntry::command(const QString& exec)
{
    QStringList words;
    QString word;
    // Tells an empty quoted argument from no argument: `app ""` gives two words, `app` followed by
    // spaces only one.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                // Inside quotes a backslash makes the next character literal, so an escaped quote
                // does not end the quoting.
                word += exec[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            // Field codes stand for files and URLs; none are passed. "%%" is a literal percent.
            if (exec[++i] == QLatin1Char('%')) {
                word += QLatin1Char('%');
                // Other codes leave inWord alone, so `app %U` yields just `app` without an empty
                // argument.
                inWord = true;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return {};
    if (inWord)
        words.append(word);
    return words;
}

QString DesktopEntry::objectPath(const QString& bundleID)
{
    QString path = QStringLiteral("/") + bundleID;
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    // Object paths do not allow dashes: "org.example.my-app" becomes "/org/example/my_app".
    path.replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

} // namespace Platform

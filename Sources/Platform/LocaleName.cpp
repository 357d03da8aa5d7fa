/*
 * Takes a region from the text of a locale name alone, and finds the name that governs measurement
 * units in the environment.
 */
#include "Platform/LocaleName.h"

#include <QLocale>
#include <QRegularExpression>

namespace Platform {

std::optional<QString> LocaleName::region(const QString& name)
{
    // language, an optional script, then the region; a codeset (".UTF-8") or modifier ("@euro") ends it
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z]{2,3}(?:[-_][A-Za-z]{4})?[-_]([A-Za-z]{2}|[0-9]{3})(?:[-_.@]|$)"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // "zh_Hant_TW.UTF-8" captures TW, and "pt-br" becomes BR; a well-formed code unknown to Qt
    // gives AnyTerritory.
    const QLocale::Territory territory = QLocale::codeToTerritory(match.captured(1).toUpper());
    if (territory == QLocale::AnyTerritory)
        return std::nullopt;
    return QLocale::territoryToCode(territory);
}

QString LocaleName::measurement()
{
    // A variable set to an empty string counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MEASUREMENT", "LANG"})
        if (const QString value = qEnvironmentVariable(variable); !value.isEmpty())
            return value;
    return QStringLiteral("C");
}

} // namespace Platform

#pragma once

#include <QLocale>

#include <unicode/locid.h>

namespace DodiZavudiKit {

// The same locale for ICU, with its script and region spelled out: Qt's short names leave out what
// is likely anyway, and ICU's unit and calendar data then miss the region.
inline icu::Locale icuLocale(const QLocale& locale)
{
    QString id = QLocale::languageToCode(locale.language());
    if (locale.script() != QLocale::AnyScript)
        id += u'_' + QLocale::scriptToCode(locale.script());
    if (locale.territory() != QLocale::AnyTerritory)
        id += u'_' + QLocale::territoryToCode(locale.territory());
    return icu::Locale(id.toLatin1().constData());
}

} // namespace DodiZavudiKit

/*
 * Describes two health import calls, one for days with their records and one for a profile. A
 * params writer turns the typed arguments into JSON, and the decoder reads the import result or
 * ignores the answer. Neither method sets a fixedLimit, so the limit the caller asks for applies.
 */
#pragma once

#include "DodiZavudiKit/Backends/CoreMethod.h"
#include "DodiZavudiKit/HealthImport/AppleRecord.h"
#include "DodiZavudiKit/HealthImport/HealthSnapshots.h"

#include <QStringList>

namespace DodiZavudiKit::CoreMethods {

inline JSONValue importDaysParams(const QStringList& days, const QList<AppleRecord>& records, const QString& timeZone,
                                  bool notify)
{
    // The days travel apart from the records, in the given order, so a day can be named even when
    // no record belongs to it. No days give an empty array.
    JSONValue::Array dayTexts;
    for (const QString& day : days)
        dayTexts.append(JSONValue(day));
    return ObjectWriter().always(
        QStringLiteral("days"), JSONValue(std::move(dayTexts)))
            .always(QStringLiteral("records"), encodeValue(records))
                        .always(QStringLiteral("timeZone"), timeZone).always(QStringLiteral("notify"), notify).value();
}

inline JSONValue importProfileParams(const HealthProfileSnapshot& person) { return person.encode(); }

// Success only means that the core answered without an error.
inline void ignoreAnswer(const JSONValue&) {}

// Replaces the stored records of exactly the given days.
inline constexpr CoreMethod<AppleImportResult, const QStringList&, const QList<AppleRecord>&, const QString&, bool>
    importAppleDays{u"health.importAppleDays", &importDaysParams, &decodeValue<AppleImportResult>};
inline constexpr CoreMethod<void, const HealthProfileSnapshot&> importAppleProfile{u"health.importAppleProfile",
                                                                                   &importProfileParams, &ignoreAnswer};

} // namespace DodiZavudiKit::CoreMethods

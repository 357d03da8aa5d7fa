/*
 * Sends the phone's health data to the core, one call for days with their records and one for the
 * profile, each within the caller's time limit.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

QCoro::Task<AppleImportResult> CoreClient::importAppleDays(QStringList days, QList<AppleRecord> records,
                                                           QString timeZone, bool notify, TimeLimit limit) const
{
    return call(CoreMethods::importAppleDays, limit, days, records, timeZone, notify);
}

QCoro::Task<void> CoreClient::importAppleProfile(HealthProfileSnapshot snapshot, TimeLimit limit) const
{
    return call(CoreMethods::importAppleProfile, limit, snapshot);
}

} // namespace DodiZavudiKit

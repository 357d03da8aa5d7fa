/*
 * Finds the newest of three sync times and words it as a status line. lastSync() collects the
 * texts from the status, latest() parses and compares them, and line() puts the result through
 * timeText() into a looked-up text. Without a status or a readable time the line says never
 * synced.
 */
#include "DodiZavudiKit/Link/HealthSyncStatus.h"

#include "BramwickLinkCore/JSON/InternetDateTime.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace DodiZavudiKit {

namespace {

QString fromICU(const icu::UnicodeString& text)
{
    // QChar and ICU's UChar are both UTF-16 units, so the buffer can be read as it is; the QString
    // gets its own copy.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toICU(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

} // namespace

std::optional<QDateTime> HealthSyncStatus::lastSync(const std::optional<LiveStatus>& status)
{
    if (!status)
        return std::nullopt;
    return latest({status->lastApiSyncAt, status->lastInboxSyncAt, status->lastWorkoutSyncAt});
}

std::optional<QDateTime> HealthSyncStatus::latest(const QList<std::optional<QString>>& texts)
{
    std::optional<QDateTime> best;
    for (const std::optional<QString>& text : texts) {
        if (!text)
            continue;
        const std::optional<QDateTime> time =
            BramwickLinkCore::InternetDateTime::parse(*text, BramwickLinkCore::InternetDateTime::Fraction::allowed);
        // Unreadable texts are skipped, so one bad value does not hide the other times.
        if (time && (!best || *time > *best))
            best = time;
    }
    return best;
}

QString HealthSyncStatus::timeText(const QDateTime& date, const QDateTime& now, const QTimeZone& zone,
                                   const QLocale& locale)
{
    // Compared in the display zone: at UTC+2, 21:30 and 22:30 UTC fall on different days, as 23:30
    // and 00:30.
    const bool sameDay = date.toTimeZone(zone).date() == now.toTimeZone(zone).date();
    const icu::Locale icuLocale(locale.bcp47Name().toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return date.toTimeZone(zone).toString(sameDay ? QStringLiteral("HH:mm") : QStringLiteral("d.MM. HH:mm"));
    const icu::UnicodeString pattern = generator->getBestPattern(sameDay ? "HHmm" : "dMMHHmm", status);
    // ICU calls given a failed status do nothing, so one check after formatting covers both the
    // pattern and the formatter.
    icu::SimpleDateFormat format(pattern, icuLocale, status);
    // The formatter takes ownership of the zone.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(toICU(QString::fromUtf8(zone.id()))));
    icu::UnicodeString result;
    format.format(UDate(date.toMSecsSinceEpoch()), result);
    if (U_FAILURE(status))
        return date.toTimeZone(zone).toString(QStringLiteral("HH:mm"));
    return fromICU(result);
}

QString HealthSyncStatus::line(const std::optional<QDateTime>& lastSync, const QDateTime& now, const QTimeZone& zone,
                               const QLocale& locale, const Lookup& text)
{
    if (!lastSync)
        return text(QStringLiteral("macos.family.status.never"), {});
    return text(QStringLiteral("macos.family.status.synced"),
                               {{QStringLiteral("time"), timeText(*lastSync, now, zone, locale)}});
}

} // namespace DodiZavudiKit

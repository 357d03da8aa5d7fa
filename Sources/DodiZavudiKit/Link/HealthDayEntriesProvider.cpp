/*
 * Turns the core's sleep spans for a day into entries for the day band. dayEntries() gets a
 * source, maps the requested day to a date key in the provider's time zone, asks for that key's
 * nights and passes them to entries(), which drops unusable spans and formats the rest.
 */
#include "DodiZavudiKit/Link/HealthDayEntriesProvider.h"

namespace DodiZavudiKit {

using namespace BramwickLinkCore;

const QString& HealthDayEntriesProvider::title()
{
    static const QString text = QStringLiteral("Schlaf");
    return text;
}

LinkOpenTarget HealthDayEntriesProvider::openTarget()
{
    return {QStringLiteral("dashboard"), QStringLiteral("days:7")};
}

HealthDayEntriesProvider::HealthDayEntriesProvider(QString appID, QString appVersion, SourceSupplier source,
                                                   std::function<QDateTime()> now, QTimeZone zone)
    : m_appID(std::move(appID)), m_appVersion(std::move(appVersion)), m_source(std::move(source)),
      m_now(std::move(now)), m_zone(std::move(zone))
{
}

QString HealthDayEntriesProvider::dayKey(const QDateTime& time, const QTimeZone& zone)
{
    const QDate date = time.toTimeZone(zone).date();
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QList<LinkDayEntry> HealthDayEntriesProvider::entries(const QList<HealthSleepSpan>& spans)
{
    QList<LinkDayEntry> result;
    for (const HealthSleepSpan& span : spans) {
        // Skips empty or reversed spans and nights with less than one minute slept.
        if (span.start >= span.end || span.minutes < 1)
            continue;
        LinkDayEntry entry;
        // Built from the end time, so the id stays the same when a later answer moves only the
        // start.
        entry.id = QStringLiteral("sleep:") + QString::number(span.end);
        entry.start = QDateTime::fromMSecsSinceEpoch(span.start, Qt::UTC);
        entry.end = QDateTime::fromMSecsSinceEpoch(span.end, Qt::UTC);
        entry.kind = LinkDayEntry::Kind::sleep;
        entry.title = title();
        // Hours and padded minutes: 425 minutes slept give 7h05.
        entry.detail = QString::asprintf("%lldh%02lld", span.minutes / 60, span.minutes % 60);
        entry.open = openTarget();
        result.append(entry);
    }
    return result;
}

QCoro::Task<QList<LinkDayEntry>> HealthDayEntriesProvider::dayEntries(LinkDay day)
{
    // The local pointer keeps the source alive while daySleep() is suspended.
    const std::shared_ptr<const HealthDaySleepSource> source = co_await m_source();
    if (!source)
        co_return {};
    const QString key = dayKey(interval(day, m_now(), m_zone).start, m_zone);
    try {
        co_return entries(co_await source->daySleep(key));
    } catch (...) {
        co_return {};
    }
}

} // namespace DodiZavudiKit

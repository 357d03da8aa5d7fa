#pragma once

#include "DodiZavudiKit/Link/HealthDaySleepSource.h"

#include "BramwickLinkCore/Day/LinkDayEntriesProvider.h"

#include <QTimeZone>

#include <functional>
#include <memory>

namespace DodiZavudiKit {

// This app's entries in the family's day band: the nights of sleep of today or yesterday.
class HealthDayEntriesProvider : public BramwickLinkCore::LinkDayEntriesProvider {
public:
    using SourceSupplier = std::function<QCoro::Task<std::shared_ptr<const HealthDaySleepSource>>()>;

    static const QString& title(); // "Schlaf"
    static BramwickLinkCore::LinkOpenTarget openTarget();

    HealthDayEntriesProvider(QString appID, QString appVersion, SourceSupplier source, std::function<QDateTime()> now,
                             QTimeZone zone = QTimeZone::systemTimeZone());

    QString appID() const override { return m_appID; }
    QString appVersion() const override { return m_appVersion; }
    // Never fails: no core, a failing or late answer, and no sleep are all an empty list.
    QCoro::Task<QList<BramwickLinkCore::LinkDayEntry>> dayEntries(BramwickLinkCore::LinkDay day) override;

    static QString dayKey(const QDateTime& time, const QTimeZone& zone);
    static QList<BramwickLinkCore::LinkDayEntry> entries(const QList<HealthSleepSpan>& spans);

private:
    QString m_appID;
    QString m_appVersion;
    SourceSupplier m_source;
    std::function<QDateTime()> m_now;
    QTimeZone m_zone;
};

} // namespace DodiZavudiKit

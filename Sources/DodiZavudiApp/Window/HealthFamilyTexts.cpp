/*
 * Connects the family views' text lookup to the dashboard store and maps each dashboard page to
 * the key of its name.
 */
#include "DodiZavudiApp/Window/HealthFamilyTexts.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

namespace DodiZavudiApp {

using DodiZavudiKit::DashboardPageID;

// The lookup holds the store by reference, so the store must outlive this object and its copies.
HealthFamilyTexts::HealthFamilyTexts(const DodiZavudiKit::DashboardStore& store)
    : text([&store](const QString& key, const QHash<QString, QString>& values) { return store.text(key, values); })
{
}

QString HealthFamilyTexts::pageNameKey(DashboardPageID page)
{
    switch (page) {
    case DashboardPageID::overview:
        return QStringLiteral("macos.family.page.overview");
    case DashboardPageID::sleep:
        return QStringLiteral("health.layout.section.sleep");
    case DashboardPageID::body:
        return QStringLiteral("health.layout.section.body");
    case DashboardPageID::activity:
        return QStringLiteral("health.layout.section.activity");
    case DashboardPageID::vitals:
        return QStringLiteral("health.layout.section.vitals");
    case DashboardPageID::workout:
        return QStringLiteral("macos.family.page.workout");
    }
    // Reached only by a value outside the listed pages, which gets an empty key.
    return QString();
}

} // namespace DodiZavudiApp

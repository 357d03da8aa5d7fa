#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

#include <QHash>
#include <QString>

#include <functional>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiApp {

// The text lookup of the dashboard window's family views, over the dashboard store's text table, so
// every lookup follows the table the store holds at that moment.
struct HealthFamilyTexts {
    using Lookup = std::function<QString(const QString& key, const QHash<QString, QString>& values)>;

    explicit HealthFamilyTexts(const DodiZavudiKit::DashboardStore& store);
    explicit HealthFamilyTexts(Lookup lookup) : text(std::move(lookup)) {}

    static QString pageNameKey(DodiZavudiKit::DashboardPageID page);
    QString pageName(DodiZavudiKit::DashboardPageID page) const { return text(pageNameKey(page), {}); }
    QString operator()(const QString& key) const { return text(key, {}); }

    Lookup text;
};

} // namespace DodiZavudiApp

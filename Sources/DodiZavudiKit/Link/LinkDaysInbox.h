#pragma once

#include <QtGlobal>

#include <optional>

namespace DodiZavudiKit {

class DashboardStore;

// Keeps a period in days that the link asked for before the dashboard store existed, for its first load.
class LinkDaysInbox {
public:
    const std::optional<qint64>& pending() const { return m_pending; }

    // Without a store the request waits (a newer one replaces it); with one the period is selected now.
    void request(qint64 days, DashboardStore* store);
    // A waiting period becomes the new store's period before its first load, and the inbox is empty.
    void apply(DashboardStore& store);

private:
    std::optional<qint64> m_pending;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Link/HealthLinkHandler.h"

#include <functional>

namespace DodiZavudiApp {

// The link's one window operation, handed on to whoever opens windows; the link never waits for it.
class LinkUI final : public DodiZavudiKit::HealthLinkUI {
public:
    using OpenView = std::function<void(const QString& view, std::optional<qint64> days)>;

    explicit LinkUI(OpenView openView) : m_openView(std::move(openView)) {}

    QCoro::Task<> open(QString view, std::optional<qint64> days) override
    {
        if (m_openView)
            m_openView(view, days);
        co_return;
    }

private:
    OpenView m_openView;
};

} // namespace DodiZavudiApp

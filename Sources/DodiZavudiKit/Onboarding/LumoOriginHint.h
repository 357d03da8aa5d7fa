#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace DodiZavudiKit {

// The onboarding's sentence telling that data from the assistant app is already there, and since when.
struct LumoOriginHint {
    using TextLookup = std::function<QString(const QString& key, const QHash<QString, QString>& values)>;

    static std::optional<QString> text(const std::optional<LumoOrigin>& origin, const QString& locale,
                                       const TextLookup& text);
    // The month and year of a "year-month" text in the locale's words and order, such as "March 2024".
    static std::optional<QString> monthText(const QString& since, const QString& locale);
};

} // namespace DodiZavudiKit

#pragma once

#include <QStringList>

#include <optional>

namespace DodiZavudiKit {

// Finds the dashboard's item in the Window menu by its title.
struct WindowMenuSearch {
    static std::optional<qsizetype> index(const QString& title, const QStringList& titles)
    {
        const qsizetype found = titles.indexOf(title);
        return found < 0 ? std::nullopt : std::optional(found);
    }
};

} // namespace DodiZavudiKit

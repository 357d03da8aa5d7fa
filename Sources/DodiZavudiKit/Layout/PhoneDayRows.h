#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace DodiZavudiKit {

// Which rows and columns of a day table fit a phone card.
struct PhoneDayRows {
    // The first `count` rows; none for a count of 0 or less.
    template <typename T> static QList<T> latest(const QList<T>& rows, qsizetype count)
    {
        return rows.first(std::clamp<qsizetype>(count, 0, rows.size()));
    }

    // The first `limit` column keys other than "day"; none for a limit of 0 or less.
    static QList<QString> columns(const std::optional<QList<QString>>& keys, qsizetype limit);
};

} // namespace DodiZavudiKit

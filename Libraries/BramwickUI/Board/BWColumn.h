#pragma once

#include "BramwickUICore/Board/SortKey.h"

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace BramwickUI {

using BramwickUICore::SortKey;

// One column of a sortable table over rows known by index. A standard width makes a fixed column,
// none a flexible one. Cells are text the table paints; a column with a key can be sorted, and one whose
// key is not text starts descending.
struct BWColumn {
    QString id;
    QString title;
    std::optional<double> width;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool numeric = false;
    std::function<SortKey(int row)> key;
    std::function<QString(int row)> cell;

    bool sortable() const { return bool(key); }
    // Leading and centre stay; every other alignment is trailing.
    Qt::Alignment frameAlignment() const
    {
        if (alignment & Qt::AlignHCenter)
            return Qt::AlignHCenter | Qt::AlignVCenter;
        if (alignment & Qt::AlignRight)
            return Qt::AlignRight | Qt::AlignVCenter;
        return Qt::AlignLeft | Qt::AlignVCenter;
    }

    // A sortable column over a key of QString, a number or a QDateTime.
    template <class Key>
    static BWColumn sorted(const QString& id, const QString& title, std::optional<double> width,
                           Qt::Alignment alignment, std::function<Key(int)> value, std::function<QString(int)> cell)
    {
        BWColumn column{id, title, width, alignment, !std::is_same_v<Key, QString>, {}, std::move(cell)};
        column.key = [value = std::move(value)](int row) {
            if constexpr (std::is_same_v<Key, QString>)
                return SortKey::text(value(row));
            else if constexpr (std::is_same_v<Key, QDateTime>)
                return SortKey::date(value(row));
            else
                return SortKey::number(double(value(row)));
        };
        return column;
    }
    static BWColumn plain(const QString& id, const QString& title, std::optional<double> width, Qt::Alignment alignment,
                          std::function<QString(int)> cell)
    {
        return {id, title, width, alignment, false, {}, std::move(cell)};
    }
};

// The table's texts, all from the caller.
struct BWTableLabels {
    std::function<QString(qsizetype total)> more;
    QString less;
    QString sortedAscending;
    QString sortedDescending;
    QString resetColumns;
    QString resizeColumn;
};

} // namespace BramwickUI

/*
 * Compares column keys and sorts row indices by them, leaving the keys themselves in place.
 */
#include "BramwickUICore/Board/SortKey.h"

#include "BramwickUICore/Board/CodePointOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BramwickUICore {

SortKey SortKey::text(const QString& text) { return {codePointKey(text)}; }

bool SortKey::operator<(const SortKey& other) const
{
    // Keys of different kinds order by their place in the variant: numbers, dates, text.
    if (value.index() != other.value.index())
        return value.index() < other.value.index();
    if (const double* a = std::get_if<double>(&value)) {
        const double b = std::get<double>(other.value);
        // Two NaNs count as equal, as a strict weak ordering needs.
        if (std::isnan(*a) || std::isnan(b))
            return !std::isnan(*a) && std::isnan(b);
        return *a < b;
    }
    return value < other.value;
}

QList<int> RowOrder::sorted(const QList<SortKey>& keys, bool ascending)
{
    QList<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 0);
    // Descending swaps the operands instead of reversing the result: keys 2, 1, 2 give rows 0, 2,
    // 1. NaN then comes first.
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return keys[b] < keys[a]; });
    return rows;
}

} // namespace BramwickUICore

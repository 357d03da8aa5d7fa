#pragma once

#include <QList>

#include <optional>
#include <utility>

namespace DodiZavudiKit {

// How many segments of a control fit, with the rest behind a "more" menu.
struct PhoneSegments {
    // The first `visible` items, with a selected item from further on in place of the last of them
    // (that one moves to `more`); all items when `visible` is 0 or less, or covers them all.
    template <typename T>
    static std::pair<QList<T>, QList<T>> split(const QList<T>& items, const std::optional<T>& selected,
                                               qsizetype visible)
    {
        if (visible <= 0 || visible >= items.size())
            return {items, {}};
        QList<T> shown = items.first(visible);
        if (selected && !shown.contains(*selected) && items.contains(*selected))
            shown[visible - 1] = *selected;
        QList<T> more;
        for (const T& item : items)
            if (!shown.contains(item))
                more.append(item);
        return {shown, more};
    }
};

} // namespace DodiZavudiKit

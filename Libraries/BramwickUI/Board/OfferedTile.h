#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace BramwickUI {

// A tile the owner offers: its id in the layout, its title in the edit header, and its own span when
// the layout stores none (0 is a whole row).
struct TileSpec {
    QString id;
    QString title;
    qint64 span = 1;

    static TileSpec make(const QString& id, const QString& title, bool wide = false,
                         std::optional<qint64> span = std::nullopt)
    {
        return {id, title, span.value_or(wide ? 0 : 1)};
    }
    bool operator==(const TileSpec&) const = default;
};

// The board's texts, all from the owner. columns names the live span during a resize (span, total).
struct TileLabels {
    QString hidden;
    QString hide;
    QString show;
    QString drag;
    QString allHidden;
    QString resize;
    std::function<QString(int span, int total)> columns;
};

} // namespace BramwickUI

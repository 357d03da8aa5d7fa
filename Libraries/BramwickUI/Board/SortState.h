#pragma once

#include <QString>

#include <optional>

namespace BramwickUI {

// A table's sort column and direction, with the text form "column:asc" or "column:desc".
struct SortState {
    QString column;
    bool ascending = true;

    bool operator==(const SortState&) const = default;

    // Exactly two non-empty pieces between colons; "asc" (exactly) is ascending, anything else descending.
    static std::optional<SortState> fromRaw(const QString& text);
    QString raw() const;
    // A click on a header: the current column flips; another starts ascending for text and descending
    // for numbers.
    SortState tapped(const QString& column, bool numeric) const;
};

} // namespace BramwickUI

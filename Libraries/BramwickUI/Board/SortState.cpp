/*
 * Converts the sort text to a column with direction and back, and derives the state after a header
 * click.
 */
#include "BramwickUI/Board/SortState.h"

#include <QStringList>

namespace BramwickUI {

std::optional<SortState> SortState::fromRaw(const QString& text)
{
    // Empty parts are dropped, so "name::asc" parses as "name:asc", while "a:b:asc" has three
    // pieces and fails.
    const QStringList pieces = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    return SortState{pieces[0], pieces[1] == QLatin1String("asc")};
}

QString SortState::raw() const
{
    return column + QLatin1Char(':') + (ascending ? QLatin1String("asc") : QLatin1String("desc"));
}

SortState SortState::tapped(const QString& clicked, bool numeric) const
{
    if (clicked == column)
        return {column, !ascending};
    return {clicked, !numeric};
}

} // namespace BramwickUI

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <string>
#include <variant>

namespace BramwickUICore {

// One row's key for a table column: a number, a date, or text as the code points of its composed form.
// A column's keys all hold the same kind. NaN sorts after every number, so the order stays strict.
struct SortKey {
    std::variant<double, QDateTime, std::u32string> value;

    static SortKey number(double number) { return {number}; }
    static SortKey date(const QDateTime& date) { return {date}; }
    static SortKey text(const QString& text);
    bool isText() const { return std::holds_alternative<std::u32string>(value); }
    bool operator<(const SortKey& other) const;
};

struct RowOrder {
    // Row indices ordered by their keys, stably: rows with equal keys keep their order in both
    // directions, so descending is not the reverse of ascending.
    static QList<int> sorted(const QList<SortKey>& keys, bool ascending);
};

} // namespace BramwickUICore

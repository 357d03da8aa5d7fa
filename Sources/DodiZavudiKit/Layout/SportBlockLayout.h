#pragma once

#include "DodiZavudiKit/Models/Training/SportBlock.h"

#include <QSizeF>

#include <functional>
#include <variant>

namespace DodiZavudiKit {

// The option pills of one choice as a layout item.
struct SportPills {
    QString id;
    QString label;
    QList<SportChoice::Option> options;
    QString selected;
    bool operator==(const SportPills&) const = default;
};

// One item of a laid-out block column: the pills of a choice, or a block.
struct SportLayoutItem {
    std::variant<SportPills, SportBlock> content;

    const SportPills* pills() const { return std::get_if<SportPills>(&content); }
    const SportBlock* block() const { return std::get_if<SportBlock>(&content); }
    bool operator==(const SportLayoutItem& other) const { return content == other.content; }
};

// The option the user picked for a choice id, if any.
using SportChoicePick = std::function<std::optional<QString>(const QString& choiceID)>;

// How many KPI columns fit and how wide they are.
struct SportKpiLayout {
    static constexpr double minColumnWidth = 144;
    static constexpr double spacing = 10.4;

    static qint64 columns(qint64 count, double width);
    static double idealWidth(qint64 count);
    static double columnWidth(qint64 columns, double width);
};

// Choices expand into their pills and the chosen variant's blocks, in place.
struct SportBlockFlow {
    static QList<SportLayoutItem> items(const QList<SportBlock>& blocks, const SportChoicePick& choice);
    static std::optional<double> bottom(const QList<SportLayoutItem>& items, bool inSection,
                                        const SportChoicePick& choice);
    // The space above each item; margins collapse rather than add.
    static QList<double> gaps(const QList<SportLayoutItem>& items, double leadingMargin, bool inSection,
                              const SportChoicePick& choice);
};

// The vertical margins of blocks and pills.
struct SportBlockMargins {
    static constexpr double kpisTop = 3.2;
    static constexpr double sectionTop = 17.6;
    static constexpr double titleBottom = 7.2;
    static constexpr double noteTop = 7.2;
    static constexpr double pillsTop = 11.2;
    static constexpr double sectionPillsBottom = 8;
    static constexpr double mutedMargin = 13.12;

    struct Margins {
        double top = 0;
        double bottom = 0;
        bool operator==(const Margins&) const = default;
    };

    static Margins margins(const SportBlock& block, bool inSection, const SportChoicePick& choice);
    static Margins margins(const SportLayoutItem& item, bool inSection, const SportChoicePick& choice);
    static double gap(double after, double before) { return after > before ? after : before; }
};

// Column widths and alignment of a sport table.
struct SportTableLayout {
    static constexpr QSizeF cellPadding{6.4, 4.8};
    static constexpr double columnGap = 16;

    static qint64 columnCount(const std::optional<QList<QString>>& head, const QList<QList<QString>>& rows);
    static QList<double> columnWidths(const QList<double>& contentWidths, double width, bool fill);
    static QList<bool> trailingColumns(const QList<QList<QString>>& rows, qint64 count);
};

// Which top-level sections stand side by side.
struct SportSectionGrid {
    static constexpr double minWidth = 820;
    static constexpr double spacing = 12;
    static constexpr QSizeF padding{16, 14};
    static constexpr double cornerRadius = 10;

    static bool isSection(const SportLayoutItem& item);
    static bool isCompactSection(const SportLayoutItem& item, const SportChoicePick& choice);
    static std::optional<SportPills> leadingPills(const SportLayoutItem& item, const SportChoicePick& choice);
    static QList<QList<qint64>> groups(const QList<SportLayoutItem>& items, const SportChoicePick& choice);
};

} // namespace DodiZavudiKit

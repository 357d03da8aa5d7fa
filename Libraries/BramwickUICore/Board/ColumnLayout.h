#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace BramwickUICore {

// The columns of a table the user hid, in the order hidden, and the widths the user gave columns in
// place of their standard ones. Its text form is sorted-key JSON, or "" for the default layout.
struct ColumnLayout {
    static constexpr double minWidth = 36;
    static constexpr double maxWidth = 640;

    QStringList hidden;
    QMap<QString, double> widths;

    bool operator==(const ColumnLayout&) const = default;

    // The column a divider drag resizes: its index among the visible columns and whether it grows
    // (+1) or shrinks (-1) as the divider moves right.
    struct ResizeTarget {
        qsizetype index = 0;
        double sign = 1;
        bool operator==(const ResizeTarget&) const = default;
    };

    bool isDefault() const { return hidden.isEmpty() && widths.isEmpty(); }
    bool isHidden(const QString& id) const { return hidden.contains(id); }
    // Showing is always allowed; the locked column is never hidden.
    void toggle(const QString& id, const std::optional<QString>& locked);
    double width(const QString& id, double standard) const { return widths.value(id, standard); }
    // Clamped to 36...640; within half a point of the standard width the override goes.
    void setWidth(const QString& id, double wanted, double standard);
    static double clamp(double width);
    void resetWidth(const QString& id) { widths.remove(id); }
    // fixed: one flag per visible column, true for a column of standard width.
    static std::optional<ResizeTarget> resizeTarget(qsizetype left, const QList<bool>& fixed);
    ColumnLayout normalized(const QStringList& ids, const std::optional<QString>& locked) const;

    static std::optional<ColumnLayout> fromJson(const QByteArray& json);
    QByteArray json() const;
};

} // namespace BramwickUICore

#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace BramwickUICore {

// The arrangement of a tile board: the order of its tiles, which of them the user hid, and the spans
// and heights the user gave single tiles. An absent map is not an empty one; the changing operations
// store a map that becomes empty as absent.
struct TileLayout {
    QStringList order;
    QStringList hidden;
    std::optional<QMap<QString, qint64>> spans;
    std::optional<QMap<QString, double>> heights;

    bool operator==(const TileLayout&) const = default;

    static TileLayout standard(const QStringList& ids, const QStringList& hidden);
    // Reconciled with the known ids: unknown ids and repeats go, missing ids are placed after their
    // nearest earlier neighbour in ids, and those hidden by default start hidden.
    TileLayout normalized(const QStringList& ids, const QStringList& defaultHidden) const;

    QStringList visible() const;
    bool isHidden(const QString& id) const { return hidden.contains(id); }
    std::optional<qint64> span(const QString& id) const;
    std::optional<double> height(const QString& id) const;

    void setSpan(const QString& id, std::optional<qint64> span);
    void setHeight(const QString& id, std::optional<double> height);
    void resetSize(const QString& id);
    void move(const QString& id, const QString& onto);
    void moveBy(const QString& id, qint64 delta);
    void toggle(const QString& id);

    // None for malformed JSON, a missing list or a value of the wrong type; nothing is normalised.
    static std::optional<TileLayout> fromJson(const QByteArray& json);
    QByteArray json() const;
};

} // namespace BramwickUICore

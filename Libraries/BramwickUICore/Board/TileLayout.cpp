/*
 * Keeps a tile board's arrangement through edits, reconciliation with the known tiles, and JSON. A
 * stored layout is read by fromJson, which checks types only, and then needs normalized to drop
 * stale ids and place new ones. Edits work on ids and ignore a move whose tile is not in the
 * order. Sizes live in optional maps, which the setters create on first use and drop once empty,
 * so that layouts with no sizes compare equal.
 */
#include "BramwickUICore/Board/TileLayout.h"

#include "BramwickUICore/Board/TileGridMath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

namespace {

template <class Map> void dropIfEmpty(std::optional<Map>& map)
{
    if (map && map->isEmpty())
        map.reset();
}

template <class Map> std::optional<Map> restricted(const std::optional<Map>& map, const QStringList& ids)
{
    if (!map)
        return std::nullopt;
    Map kept;
    for (auto it = map->cbegin(); it != map->cend(); ++it)
        if (ids.contains(it.key()))
            kept.insert(it.key(), it.value());
    // An empty remainder becomes absent, so normalizing also turns a present but empty map into an
    // absent one.
    std::optional<Map> result = kept;
    dropIfEmpty(result);
    return result;
}

template <class V> std::optional<V> lookup(const std::optional<QMap<QString, V>>& map, const QString& id)
{
    if (!map)
        return std::nullopt;
    const auto found = map->constFind(id);
    if (found == map->cend())
        return std::nullopt;
    return *found;
}

std::optional<QStringList> stringList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

// A span is an integral number; beyond ±2^53 a double no longer tells integers apart.
std::optional<qint64> integral(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The limit itself is accepted. Infinity passes the trunc test but fails this one, so the cast
    // to qint64 stays in range.
    constexpr double limit = 9007199254740992.0;
    if (std::trunc(number) != number || std::abs(number) > limit)
        return std::nullopt;
    return qint64(number);
}

std::optional<double> number(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

// Absent for a missing key or null; none inside means a wrong type.
template <class V>
std::optional<std::optional<QMap<QString, V>>> optionalMap(const QJsonObject& object, const QString& key,
                                                           std::optional<V> (*read)(const QJsonValue&))
{
    // The outer optional tells whether the value was readable, the inner one whether there was a
    // map. One bad entry rejects the whole map.
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::optional<QMap<QString, V>>();
    if (!value.isObject())
        return std::nullopt;
    QMap<QString, V> map;
    const QJsonObject entries = value.toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const std::optional<V> entry = read(it.value());
        if (!entry)
            return std::nullopt;
        map.insert(it.key(), *entry);
    }
    return std::optional<QMap<QString, V>>(map);
}

template <class V> QJsonObject toObject(const QMap<QString, V>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), QJsonValue(it.value()));
    return object;
}

} // namespace

TileLayout TileLayout::standard(const QStringList& ids, const QStringList& hidden)
{
    TileLayout layout;
    layout.order = ids;
    // Ids that are not on the board are dropped, and the order of the hidden list is kept.
    for (const QString& id : hidden)
        if (ids.contains(id))
            layout.hidden.append(id);
    return layout;
}

TileLayout TileLayout::normalized(const QStringList& ids, const QStringList& defaultHidden) const
{
    QStringList newOrder;
    for (const QString& id : order)
        if (ids.contains(id) && !newOrder.contains(id))
            newOrder.append(id);
    QStringList candidates;
    for (const QString& id : hidden)
        if (ids.contains(id))
            candidates.append(id);
    // Missing ids are placed in the order of ids, so an earlier one can already serve as
    // neighbour. With ids a, b, c, d and a stored order c, a, first b goes after a, then d after
    // c, giving c, d, a, b. An id with no earlier neighbour goes to the front.
    for (qsizetype k = 0; k < ids.size(); ++k) {
        const QString& id = ids[k];
        if (newOrder.contains(id))
            continue;
        qsizetype at = 0;
        for (qsizetype back = k - 1; back >= 0; --back) {
            const qsizetype found = newOrder.indexOf(ids[back]);
            if (found >= 0) {
                at = found + 1;
                break;
            }
        }
        newOrder.insert(at, id);
        // Only newly placed ids take the default, so a tile the user chose to show is not hidden
        // again.
        if (defaultHidden.contains(id))
            candidates.append(id);
    }
    TileLayout result;
    result.order = newOrder;
    // Rebuilding the list from the new order removes repeats and puts hidden ids in board order,
    // so equal arrangements compare equal.
    for (const QString& id : newOrder)
        if (candidates.contains(id))
            result.hidden.append(id);
    result.spans = restricted(spans, ids);
    result.heights = restricted(heights, ids);
    return result;
}

QStringList TileLayout::visible() const
{
    QStringList shown;
    for (const QString& id : order)
        if (!hidden.contains(id))
            shown.append(id);
    return shown;
}

std::optional<qint64> TileLayout::span(const QString& id) const { return lookup(spans, id); }

std::optional<double> TileLayout::height(const QString& id) const { return lookup(heights, id); }

void TileLayout::setSpan(const QString& id, std::optional<qint64> span)
{
    if (span) {
        if (!spans)
            spans.emplace();
        // The minimum of 1 also keeps out 0, which the packing reads as a whole row.
        spans->insert(id, std::max<qint64>(*span, 1));
    } else if (spans) {
        spans->remove(id);
    }
    dropIfEmpty(spans);
}

void TileLayout::setHeight(const QString& id, std::optional<double> height)
{
    if (height) {
        if (!heights)
            heights.emplace();
        // Stored on the height grid, so a height read back may differ from the one given: 130 is
        // kept as 140.
        heights->insert(id, TileGridMath::snapHeight(*height));
    } else if (heights) {
        heights->remove(id);
    }
    dropIfEmpty(heights);
}

void TileLayout::resetSize(const QString& id)
{
    setSpan(id, std::nullopt);
    setHeight(id, std::nullopt);
}

void TileLayout::move(const QString& id, const QString& onto)
{
    if (id == onto)
        return;
    // Both positions are taken before the removal, so the tile ends up at the index onto had. In
    // a, b, c, d, moving a onto c gives b, c, a, d, after it, while moving d onto b gives a, d, b,
    // c, before it.
    const qsizetype i = order.indexOf(id);
    const qsizetype j = order.indexOf(onto);
    if (i < 0 || j < 0)
        return;
    order.removeAt(i);
    order.insert(j, id);
}

void TileLayout::moveBy(const QString& id, qint64 delta)
{
    const qsizetype i = order.indexOf(id);
    if (i < 0)
        return;
    // Clamp the step first so i + delta cannot overflow.
    const qint64 step = std::clamp<qint64>(delta, -qint64(order.size()), qint64(order.size()));
    // The order holds at least this tile, so the upper bound is not negative. In a board of three,
    // moving the first by 10 is cut to a step of 3 and then to index 2.
    const qsizetype t = std::clamp<qint64>(i + step, 0, order.size() - 1);
    if (t == i)
        return;
    order.removeAt(i);
    order.insert(t, id);
}

void TileLayout::toggle(const QString& id)
{
    // Showing needs no place in the order, but hiding does, so an unknown id is never added.
    const qsizetype at = hidden.indexOf(id);
    if (at >= 0)
        hidden.removeAt(at);
    else if (order.contains(id))
        hidden.append(id);
}

std::optional<TileLayout> TileLayout::fromJson(const QByteArray& json)
{
    // Empty input is a parse error here, so it gives none as well.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto order = stringList(object.value(QStringLiteral("order")));
    const auto hidden = stringList(object.value(QStringLiteral("hidden")));
    const auto spans = optionalMap<qint64>(object, QStringLiteral("spans"), integral);
    const auto heights = optionalMap<double>(object, QStringLiteral("heights"), number);
    if (!order || !hidden || !spans || !heights)
        return std::nullopt;
    return TileLayout{*order, *hidden, *spans, *heights};
}

QByteArray TileLayout::json() const
{
    QJsonObject object;
    object.insert(QStringLiteral("order"), QJsonArray::fromStringList(order));
    object.insert(QStringLiteral("hidden"), QJsonArray::fromStringList(hidden));
    // An absent map leaves its key out while an empty one is written as {}, so reading the text
    // back keeps the two apart.
    if (spans)
        object.insert(QStringLiteral("spans"), toObject(*spans));
    if (heights)
        object.insert(QStringLiteral("heights"), toObject(*heights));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace BramwickUICore

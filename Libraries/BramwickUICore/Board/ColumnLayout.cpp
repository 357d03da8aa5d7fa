/*
 * Edits a table's hidden columns and width overrides, and turns them into JSON and back. Edits
 * keep widths in range, but reading JSON checks only its shape: unknown ids survive until
 * normalized is called with the current ids, and widths pass through both unclamped.
 */
#include "BramwickUICore/Board/ColumnLayout.h"

#include "BramwickUICore/Board/CodePointOrder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

namespace {

// One string or number as JSON text, with JSON's own escaping.
QByteArray jsonScalar(const QJsonValue& value)
{
    // The value is wrapped in a one-element array, since a document holds an array or object, and
    // the brackets are then cut off.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

void ColumnLayout::toggle(const QString& id, const std::optional<QString>& locked)
{
    // Showing comes before the locked check, so a locked column that a stored layout lists as
    // hidden can still be brought back.
    const qsizetype at = hidden.indexOf(id);
    if (at >= 0) {
        hidden.removeAt(at);
        return;
    }
    if (locked && *locked == id)
        return;
    hidden.append(id);
}

double ColumnLayout::clamp(double width)
{
    // std::clamp would pass NaN through, as its comparisons with NaN are false.
    if (std::isnan(width))
        return minWidth;
    return std::clamp(width, minWidth, maxWidth);
}

void ColumnLayout::setWidth(const QString& id, double wanted, double standard)
{
    const double limited = clamp(wanted);
    if (std::abs(limited - standard) < 0.5)
        widths.remove(id);
    else
        widths.insert(id, limited);
}

// The divider lies between columns left and left + 1. Up to the first flexible column it resizes
// the column on its left, beyond that the one on its right if fixed. With fixed, flexible, fixed,
// divider 0 grows column 0 and divider 1 shrinks column 2; between two flexible columns there is
// no target.
std::optional<ColumnLayout::ResizeTarget> ColumnLayout::resizeTarget(qsizetype left, const QList<bool>& fixed)
{
    if (left < 0 || left + 1 >= fixed.size())
        return std::nullopt;
    const qsizetype firstFlexible = fixed.indexOf(false) < 0 ? fixed.size() : fixed.indexOf(false);
    if (left < firstFlexible)
        return ResizeTarget{left, 1};
    if (fixed[left + 1])
        return ResizeTarget{left + 1, -1};
    return std::nullopt;
}

ColumnLayout ColumnLayout::normalized(const QStringList& ids, const std::optional<QString>& locked) const
{
    ColumnLayout result;
    for (const QString& id : hidden)
        if (ids.contains(id) && !(locked && *locked == id) && !result.hidden.contains(id))
            result.hidden.append(id);
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        if (ids.contains(it.key()))
            result.widths.insert(it.key(), it.value());
    return result;
}

std::optional<ColumnLayout> ColumnLayout::fromJson(const QByteArray& json)
{
    if (json.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue hidden = object.value(QStringLiteral("hidden"));
    const QJsonValue widths = object.value(QStringLiteral("widths"));
    if (!hidden.isArray() || !widths.isObject())
        return std::nullopt;
    ColumnLayout layout;
    for (const QJsonValue& id : hidden.toArray()) {
        if (!id.isString())
            return std::nullopt;
        layout.hidden.append(id.toString());
    }
    const QJsonObject entries = widths.toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!it.value().isDouble())
            return std::nullopt;
        layout.widths.insert(it.key(), it.value().toDouble());
    }
    return layout;
}

QByteArray ColumnLayout::json() const
{
    // fromJson reads this empty text as no layout, not as a default one.
    if (isDefault())
        return {};
    // Keys in code point order; Qt's own object order is that of UTF-16 units.
    QStringList ids = widths.keys();
    std::sort(ids.begin(), ids.end(), codePointLess);
    QByteArray text = R"({"hidden":)" +
                      QJsonDocument(QJsonArray::fromStringList(hidden)).toJson(QJsonDocument::Compact) +
                      R"(,"widths":{)";
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const double width = widths.value(ids[i]);
        // JSON has no form for NaN or infinity, so one such width turns the whole result into the
        // default's empty text.
        if (!std::isfinite(width))
            return {};
        text += (i ? "," : "") + jsonScalar(ids[i]) + ":" + jsonScalar(width);
    }
    return text + "}}";
}

} // namespace BramwickUICore

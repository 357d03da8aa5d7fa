/*
 * Converts export records, their nested metadata and events, and the import counts to and from
 * JSON. Encoding works from the inside out, with small helpers turning attribute maps and lists
 * into JSON values; decoding reads the same keys back through ObjectReader. The key texts are
 * spelled out separately in each direction, so a renamed key has to change in both.
 */
#include "DodiZavudiKit/HealthImport/AppleRecord.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

JSONValue encodeAttributes(const AppleAttributes& attrs)
{
    JSONValue::Object object;
    for (auto it = attrs.constBegin(); it != attrs.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return JSONValue(std::move(object));
}

JSONValue encodeAttributeList(const QList<AppleAttributes>& list)
{
    JSONValue::Array array;
    array.reserve(list.size());
    for (const AppleAttributes& attrs : list)
        array.append(encodeAttributes(attrs));
    return JSONValue(std::move(array));
}

// Leaves the key out when the list is nullopt, but writes an empty list under its key, so the two
// states stay distinct in the output.
void putAttributeList(JSONValue::Object& object, const QString& key, const std::optional<QList<AppleAttributes>>& list)
{
    if (list)
        object.insert(key, encodeAttributeList(*list));
}

template <typename T> void putList(JSONValue::Object& object, const QString& key, const std::optional<QList<T>>& list)
{
    if (list)
        object.insert(key, encodeValue(*list));
}

} // namespace

AppleAttributes Decoder<AppleAttributes>::decode(const JSONValue& value)
{
    AppleAttributes attrs;
    const JSONValue::Object& object = decodeObject(value);
    // Values are taken over as JSON whatever their type, so an attribute may be a number or a
    // text; nothing is checked here.
    for (auto it = object.begin(); it != object.end(); ++it)
        attrs.insert(it.key(), it.value());
    return attrs;
}

JSONValue AppleRecord::Metadata::encode() const
{
    return ObjectWriter().always(u"key"_s, key).always(u"value"_s, value).value();
}

AppleRecord::Metadata AppleRecord::Metadata::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return Metadata{reader.required<QString>(u"key"_s), reader.required<QString>(u"value"_s)};
}

JSONValue AppleRecord::Event::encode() const
{
    JSONValue::Object object;
    object.insert(u"attrs"_s, encodeAttributes(attrs));
    putList(object, u"metadata"_s, metadata);
    return JSONValue(std::move(object));
}

AppleRecord::Event AppleRecord::Event::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return Event{reader.required<AppleAttributes>(u"attrs"_s), reader.optional<QList<Metadata>>(u"metadata"_s)};
}

JSONValue AppleRecord::encode() const
{
    JSONValue::Object object;
    object.insert(u"tag"_s, JSONValue(rawValue(tag)));
    object.insert(u"attrs"_s, encodeAttributes(attrs));
    putAttributeList(object, u"statistics"_s, statistics);
    putList(object, u"metadata"_s, metadata);
    putAttributeList(object, u"samples"_s, samples);
    putAttributeList(object, u"route"_s, route);
    putList(object, u"events"_s, events);
    return JSONValue(std::move(object));
}

AppleRecord AppleRecord::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // The initialisers fill the members by position. Statistics, samples and route share one type,
    // so swapping two of these reads would still compile and put the data in the wrong list.
    return AppleRecord{reader.required<Tag>(u"tag"_s),
                       reader.required<AppleAttributes>(u"attrs"_s),
                       reader.optional<QList<AppleAttributes>>(u"statistics"_s),
                       reader.optional<QList<Metadata>>(u"metadata"_s),
                       reader.optional<QList<AppleAttributes>>(u"samples"_s),
                       reader.optional<QList<AppleAttributes>>(u"route"_s),
                       reader.optional<QList<Event>>(u"events"_s)};
}

JSONValue AppleImportResult::encode() const
{
    return ObjectWriter().always(u"days"_s, days).always(u"written"_s, written).always(u"removed"_s, removed).value();
}

AppleImportResult AppleImportResult::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // All three counts are qint64 and matched by position, so this order must follow the
    // declaration: days, written, removed.
    return AppleImportResult{reader.required<qint64>(u"days"_s), reader.required<qint64>(u"written"_s),
                             reader.required<qint64>(u"removed"_s)};
}

} // namespace DodiZavudiKit

/*
 * Reads and writes the user's widget layout as JSON and lists the widgets a page shows. Decoding
 * is templated over the JSON source, while encoding builds a JSONValue. WidgetLayout holds the
 * pages by id and leaves each page's fields to WidgetPageLayout in both directions.
 */
#include "DodiZavudiKit/Models/Widgets/WidgetLayout.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Works for any value type encodeValue accepts: here the spans, the heights and whole pages. An
// empty map gives an empty object.
template <typename T> JSONValue encodeMap(const QHash<QString, T>& map)
{
    JSONValue::Object object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), encodeValue(it.value()));
    return JSONValue(std::move(object));
}

} // namespace

QList<QString> WidgetPageLayout::visible() const
{
    QList<QString> ids;
    // An id that is hidden but not in `order` has no effect.
    for (const QString& id : order)
        if (!hidden.contains(id))
            ids.append(id);
    return ids;
}

template <JSONSource V> WidgetPageLayout WidgetPageLayout::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QList<QString>>(u"order"), r.template required<QList<QString>>(u"hidden"),
            r.template optional<QHash<QString, qint64>>(u"spans"),
            r.template optional<QHash<QString, double>>(u"heights")};
}

JSONValue WidgetPageLayout::encode() const
{
    ObjectWriter writer;
    writer.always(u"order"_s, order).always(u"hidden"_s, hidden);
    // Takes a copy of the written object so that the optional maps can be added to it.
    JSONValue::Object object = *writer.value().ifObject();
    // An absent map writes no key, while an empty one writes an empty object, so the difference
    // survives a round trip.
    if (spans)
        object.insert(u"spans"_s, encodeMap(*spans));
    if (heights)
        object.insert(u"heights"_s, encodeMap(*heights));
    return JSONValue(std::move(object));
}

template <JSONSource V> WidgetLayout WidgetLayout::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<qint64>(u"version"), r.template required<QHash<QString, WidgetPageLayout>>(u"pages")};
}

JSONValue WidgetLayout::encode() const
{
    // The version is written as it stands; encoding does not raise it.
    return JSONValue(JSONValue::Object{{u"version"_s, JSONValue(version)}, {u"pages"_s, encodeMap(pages)}});
}

WidgetLayoutChanged WidgetLayoutChanged::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<WidgetLayout>(u"layout"), r.required<QString>(u"origin")};
}

DZ_DECODE_FROM_BOTH_SOURCES(WidgetPageLayout);
DZ_DECODE_FROM_BOTH_SOURCES(WidgetLayout);

} // namespace DodiZavudiKit

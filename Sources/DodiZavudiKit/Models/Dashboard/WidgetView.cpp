#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

WidgetView WidgetView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    WidgetView widget;
    widget.id = r.required<QString>(u"id"_s);
    widget.page = r.required<QString>(u"page"_s);
    widget.size = r.required<QString>(u"size"_s);
    widget.group = r.required<QString>(u"group"_s);
    widget.title = r.required<QString>(u"title"_s);
    widget.hasData = r.required<bool>(u"hasData"_s);
    widget.value = r.optional<QString>(u"value"_s);
    widget.trendText = r.optional<QString>(u"trendText"_s);
    widget.trendTone = r.optional<QString>(u"trendTone"_s);
    widget.spark = r.optional<JSONValue>(u"spark"_s);
    widget.focus = r.optional<JSONValue>(u"focus"_s);
    widget.section = r.optional<QString>(u"section"_s);
    widget.briefDay = r.optional<QString>(u"briefDay"_s);
    widget.training = r.optional<JSONValue>(u"training"_s);
    return widget;
}

WidgetLayout WidgetLayout::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    WidgetLayout layout{r.required<qint64>(u"version"_s), r.required<QHash<QString, JSONValue>>(u"pages"_s)};
    for (const JSONValue& page : std::as_const(layout.pages))
        decodeObject(page);
    return layout;
}

JSONValue WidgetLayout::encode() const
{
    return JSONValue(JSONValue::Object{{u"version"_s, version}, {u"pages"_s, JSONValue(pages)}});
}

WidgetLayoutChanged WidgetLayoutChanged::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<WidgetLayout>(u"layout"_s), r.required<QString>(u"origin"_s)};
}

} // namespace DodiZavudiKit

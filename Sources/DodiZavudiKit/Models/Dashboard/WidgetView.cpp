#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

WidgetFocus WidgetFocus::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<ChartSectionID>(u"section"_s), r.required<QString>(u"tab"_s)};
}

WidgetView WidgetView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    WidgetView widget;
    widget.id = r.required<QString>(u"id"_s);
    widget.page = r.required<QString>(u"page"_s);
    widget.size = r.required<WidgetSize>(u"size"_s);
    widget.group = r.required<QString>(u"group"_s);
    widget.title = r.required<QString>(u"title"_s);
    widget.hasData = r.required<bool>(u"hasData"_s);
    widget.value = r.optional<QString>(u"value"_s);
    widget.trendText = r.optional<QString>(u"trendText"_s);
    widget.trendTone = r.optional<WidgetTone>(u"trendTone"_s);
    widget.spark = r.optional<WidgetSpark>(u"spark"_s);
    widget.focus = r.optional<WidgetFocus>(u"focus"_s);
    widget.section = r.optional<QString>(u"section"_s);
    widget.briefDay = r.optional<QString>(u"briefDay"_s);
    widget.training = r.optional<WidgetTraining>(u"training"_s);
    return widget;
}

bool WidgetView::opensTraining() const
{
    return id == u"training"_s || id.startsWith(u"training."_s) ||
           (focus && focus->section == ChartSectionID::workoutChart);
}

} // namespace DodiZavudiKit

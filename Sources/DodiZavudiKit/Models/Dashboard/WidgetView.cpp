#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> WidgetFocus WidgetFocus::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<ChartSectionID>(u"section"_s), r.template required<QString>(u"tab"_s)};
}

template <JSONSource V> WidgetView WidgetView::decode(const V& value)
{
    const ObjectReaderOf r(value);
    WidgetView widget;
    widget.id = r.template required<QString>(u"id"_s);
    widget.page = r.template required<QString>(u"page"_s);
    widget.size = r.template required<WidgetSize>(u"size"_s);
    widget.group = r.template required<QString>(u"group"_s);
    widget.title = r.template required<QString>(u"title"_s);
    widget.hasData = r.template required<bool>(u"hasData"_s);
    widget.value = r.template optional<QString>(u"value"_s);
    widget.trendText = r.template optional<QString>(u"trendText"_s);
    widget.trendTone = r.template optional<WidgetTone>(u"trendTone"_s);
    widget.spark = r.template optional<WidgetSpark>(u"spark"_s);
    widget.focus = r.template optional<WidgetFocus>(u"focus"_s);
    widget.section = r.template optional<QString>(u"section"_s);
    widget.briefDay = r.template optional<QString>(u"briefDay"_s);
    widget.training = r.template optional<WidgetTraining>(u"training"_s);
    return widget;
}

bool WidgetView::opensTraining() const
{
    return id == u"training"_s || id.startsWith(u"training."_s) ||
           (focus && focus->section == ChartSectionID::workoutChart);
}

DZ_DECODE_FROM_BOTH_SOURCES(WidgetFocus);
DZ_DECODE_FROM_BOTH_SOURCES(WidgetView);

} // namespace DodiZavudiKit

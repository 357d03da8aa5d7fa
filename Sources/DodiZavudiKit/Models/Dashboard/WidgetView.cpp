/*
 * Decodes the widgets of the board from either JSON source and decides which of them lead to the
 * training area. WidgetView::decode reads the required identity first and then the optional
 * content, including a WidgetFocus that opensTraining later consults.
 */
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> WidgetFocus WidgetFocus::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<ChartSectionID>(u"section"), r.template required<QString>(u"tab")};
}

template <JSONSource V> DZ_DECODER_INLINED WidgetView WidgetView::decode(const V& value)
{
    const ObjectReaderOf r(value);
    WidgetView widget;
    widget.id = r.template required<QString>(u"id");
    widget.page = r.template required<QString>(u"page");
    // The texts small and large become enum values through the RawTexts table in the header, as
    // the tones do below.
    widget.size = r.template required<WidgetSize>(u"size");
    widget.group = r.template required<QString>(u"group");
    widget.title = r.template required<QString>(u"title");
    widget.hasData = r.template required<bool>(u"hasData");
    widget.value = r.template optional<QString>(u"value");
    widget.trendText = r.template optional<QString>(u"trendText");
    widget.trendTone = r.template optional<WidgetTone>(u"trendTone");
    widget.spark = r.template optional<WidgetSpark>(u"spark");
    widget.focus = r.template optional<WidgetFocus>(u"focus");
    widget.section = r.template optional<QString>(u"section");
    widget.briefDay = r.template optional<QString>(u"briefDay");
    widget.training = r.template optional<WidgetTraining>(u"training");
    return widget;
}

bool WidgetView::opensTraining() const
{
    // The dot in the prefix matters: training.week matches, while trainingload does not. Focus is
    // tested before it is read because it may be none.
    return id == u"training"_s || id.startsWith(u"training."_s) ||
           (focus && focus->section == ChartSectionID::workoutChart);
}

DZ_DECODE_FROM_BOTH_SOURCES(WidgetFocus);
DZ_DECODE_FROM_BOTH_SOURCES(WidgetView);

} // namespace DodiZavudiKit

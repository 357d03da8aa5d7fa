#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The topic of a chart and of a day-brief request.
enum class ChartTopic { sleep, activity, body, workout, vitals };

template <> struct RawTexts<ChartTopic> {
    static constexpr std::array<std::pair<ChartTopic, std::u16string_view>, 5> table{{
        {ChartTopic::sleep, u"sleep"},
        {ChartTopic::activity, u"activity"},
        {ChartTopic::body, u"body"},
        {ChartTopic::workout, u"workout"},
        {ChartTopic::vitals, u"vitals"},
    }};
};

} // namespace DodiZavudiKit

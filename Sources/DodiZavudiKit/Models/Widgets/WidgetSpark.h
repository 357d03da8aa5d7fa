#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

#include <utility>

namespace DodiZavudiKit {

// The small chart of a widget: values on the unit scale, null for a gap, with a hover tip per slot.
struct WidgetSpark {
    enum class Kind { line, bars };

    struct Tip {
        QString date;
        QString value;

        template <JSONSource V> static Tip decode(const V& value);
        bool operator==(const Tip&) const = default;
    };

    Kind kind = Kind::line;
    QList<std::optional<double>> points;
    std::optional<QString> color;
    QList<std::optional<Tip>> tips;
    double baseline = 0; // within [0, 1] once decoded
    bool bridge = false;

    // The vertical extent of a bar on the unit scale, lower bound first; at least `minimum` tall
    // unless it meets an edge of the scale.
    std::pair<double, double> barRange(double value, double minimum) const;
    std::optional<Tip> tip(qint64 index) const;

    template <JSONSource V> static WidgetSpark decode(const V& value);
    bool operator==(const WidgetSpark&) const = default;
};

template <> struct RawTexts<WidgetSpark::Kind> {
    static constexpr std::array<std::pair<WidgetSpark::Kind, std::u16string_view>, 2> table{{
        {WidgetSpark::Kind::line, u"line"},
        {WidgetSpark::Kind::bars, u"bars"},
    }};
};

// Which slot of a spark the pointer is over, and where a slot's centre lies.
struct WidgetSparkHover {
    static std::optional<qint64> index(double x, double width, const WidgetSpark& spark);
    static double centerX(qint64 index, double width, const WidgetSpark& spark);
};

} // namespace DodiZavudiKit

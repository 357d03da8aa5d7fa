#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// One widget of the widget board. The parts that only the widget views read are kept as sent until
// the widget models exist.
struct WidgetView {
    QString id;
    QString page;
    QString size;
    QString group;
    QString title;
    bool hasData = false;
    std::optional<QString> value;
    std::optional<QString> trendText;
    std::optional<QString> trendTone;
    std::optional<JSONValue> spark;
    std::optional<JSONValue> focus;
    std::optional<QString> section;
    std::optional<QString> briefDay;
    std::optional<JSONValue> training;

    static WidgetView decode(const JSONValue& value);
    bool operator==(const WidgetView&) const = default;
};

// The widget board's saved layout: a version and the page layouts by page id.
struct WidgetLayout {
    qint64 version = 0;
    QHash<QString, JSONValue> pages;

    static WidgetLayout decode(const JSONValue& value);
    JSONValue encode() const;
    bool operator==(const WidgetLayout&) const = default;
};

// The data of the core event "widgets.layout.changed".
struct WidgetLayoutChanged {
    WidgetLayout layout;
    QString origin;

    static WidgetLayoutChanged decode(const JSONValue& value);
    bool operator==(const WidgetLayoutChanged&) const = default;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

namespace DodiZavudiKit {

// The user's arrangement of one page: widget ids in board order, the hidden ones, and optional
// widths in columns and heights in points by widget id. A present but empty map stays present.
struct WidgetPageLayout {
    QList<QString> order;
    QList<QString> hidden;
    std::optional<QHash<QString, qint64>> spans;
    std::optional<QHash<QString, double>> heights;

    // `order` without the hidden ids; duplicates stay.
    QList<QString> visible() const;

    template <JSONSource V> static WidgetPageLayout decode(const V& value);
    JSONValue encode() const;
    bool operator==(const WidgetPageLayout&) const = default;
};

// The user's widget layout of all pages, keyed by page id; keys the app does not know pass through.
// The Kit's JSON objects keep no key order, so "version" is not written first: readers ignore order.
struct WidgetLayout {
    static constexpr qint64 initialVersion = 1;

    qint64 version = initialVersion;
    QHash<QString, WidgetPageLayout> pages;

    WidgetPageLayout page(DashboardPageID id) const { return pages.value(rawValue(id)); }

    template <JSONSource V> static WidgetLayout decode(const V& value);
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

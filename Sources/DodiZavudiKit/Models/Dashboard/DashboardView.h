#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"
#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardCompare.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardEditView.h"
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

#include <QByteArrayView>
#include <QStringList>

namespace DodiZavudiKit {

// One period choice of the header; identity: days.
struct DashboardRange {
    qint64 days = 0;
    QString label;
    bool selected = false;

    template <JSONSource V> static DashboardRange decode(const V& value);
    bool operator==(const DashboardRange&) const = default;
};

struct SourceGapBanner {
    QString dismissKey;
    QString title;
    QList<QString> lines;
    QString causes;
    QString detailsLabel;
    QString dismissLabel;

    template <JSONSource V> static SourceGapBanner decode(const V& value);
    bool operator==(const SourceGapBanner&) const = default;
};

struct EveningTensionBanner {
    struct Night {
        QString label;
        QString value;
        QString detail;

        template <JSONSource V> static Night decode(const V& value);
        bool operator==(const Night&) const = default;
    };

    QString dismissKey;
    QString title;
    QString body;
    QList<Night> nights;
    QString note;
    QString dismissLabel;

    template <JSONSource V> static EveningTensionBanner decode(const V& value);
    bool operator==(const EveningTensionBanner&) const = default;
};

struct DemoBanner {
    QString text;
    QString stopLabel;

    template <JSONSource V> static DemoBanner decode(const V& value);
    bool operator==(const DemoBanner&) const = default;
};

// The core's whole dashboard page for one period. The layout editor's rows are the only part the
// store rewrites after decoding.
struct DashboardView {
    QString title;
    QString subtitle;
    qint64 days = 0;
    QList<DashboardRange> ranges;
    bool demo = false;
    bool canSync = false;
    bool hasData = false;
    QList<DashboardKPI> kpis;
    std::optional<SourceGapBanner> sourceGap;
    std::optional<EveningTensionBanner> eveningTension;
    std::optional<DemoBanner> demoBanner;
    QList<DashboardSectionView> sections;
    std::optional<AllHiddenHint> allHidden;
    std::optional<EmptyPeriodHint> emptyPeriod;
    std::optional<DashboardCompare> compare;
    std::optional<DashboardEditView> edit;
    std::optional<QList<WidgetView>> widgets;
    std::optional<WidgetLayout> widgetLayout;

    // The ids of the sections, in order.
    QStringList sectionIds() const;

    // Throws DecodingError; there is no partial answer.
    template <JSONSource V> static DashboardView decode(const V& value);
    // Straight from the bytes of the answer's result, without the tree; none when the tree should
    // decide (the text is refused or could read differently there, or the answer does not decode).
    static std::optional<DashboardView> decodeBytes(QByteArrayView result);
    bool operator==(const DashboardView&) const = default;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Training/TrainingLevel.h"

#include <QObject>

#include <optional>

namespace DodiZavudiUI {

// What the page reads of the chart focus and training stores: the open focus section, the training
// level and the training's scroll-to-top counter, each with its change signal. The stores come with
// the chart and training areas; until then this is the seam, and without one nothing is open and
// training stays at home.
class DashboardChildViews : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<DodiZavudiKit::ChartSectionID> focusOpen() const { return std::nullopt; }
    virtual DodiZavudiKit::TrainingLevel trainingLevel() const { return DodiZavudiKit::TrainingLevel::home(); }
    virtual int topRequest() const { return 0; }
    virtual void closeFocus() {}

    // Whether two levels show the same training page: the same kind, and for a sport or a workout the
    // same one.
    static bool isSamePage(const DodiZavudiKit::TrainingLevel& a, const DodiZavudiKit::TrainingLevel& b)
    {
        return a.kind == b.kind && (a.kind == DodiZavudiKit::TrainingLevel::Kind::home || a.id == b.id);
    }

Q_SIGNALS:
    void focusOpenChanged();
    void trainingLevelChanged();
    void topRequestChanged();
};

// The anchor ids of scroll targets and where they sit above their card.
struct StickyScrollTargets {
    static QString anchorID(const QString& id) { return QStringLiteral("scrollAnchor.") + id; }
    static double anchorOffset(double headerHeight, double margin) { return margin + std::max(headerHeight, 0.0); }
};

} // namespace DodiZavudiUI

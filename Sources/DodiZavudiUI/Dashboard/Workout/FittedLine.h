#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QFont>
#include <QWidget>

namespace DodiZavudiUI {

// One piece of a fitted line: a text, or a symbol drawn as tall as the font's size.
struct FittedRun {
    QString text;
    QFont font;
    QColor DashboardPalette::*color = &DashboardPalette::text;
    bool tabular = false;
    QString symbol;
};

// A single line of runs on one baseline that shrinks as a whole, down to a least scale, before the
// first run is cut with an ellipsis.
class FittedLine : public QWidget {
    Q_OBJECT

public:
    FittedLine(QList<FittedRun> runs, double minimumScale, double spacing, QWidget* parent = nullptr);

    // The scale that fits a natural width into the available one, never below the minimum nor above 1.
    static double scale(double natural, double available, double minimumScale);

    double naturalWidth() const;
    double currentScale() const { return scale(naturalWidth(), width(), m_minimumScale); }
    // The first run's text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QFont scaled(const QFont& font, double factor);
    double runWidth(const FittedRun& run, double factor) const;
    double widthAt(double factor) const;
    QString firstText(double factor) const;

    QList<FittedRun> m_runs;
    double m_minimumScale;
    double m_spacing;
};

} // namespace DodiZavudiUI

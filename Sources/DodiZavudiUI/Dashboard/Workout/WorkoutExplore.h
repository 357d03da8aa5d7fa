#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"

#include <QWidget>

class QGridLayout;

namespace DodiZavudiUI {

struct WorkoutExploreStyle {
    // One column in a page at most this wide.
    static constexpr double singleColumnMaxWidth = 820;
    static constexpr qreal metaSize = 11.52;
    // Below the meta line, between the figures, and above the footnotes.
    static constexpr qreal metaGap = 13.6;
    static constexpr qreal tileGap = 10.4;
    static constexpr qreal footGap = 12;
};

// The summary under the focus view's workout chart: the period's meta line, its key figures and the
// footnotes. Display only. The figures stand in one row in a wide page and stack in a narrow one.
class WorkoutExplore : public QWidget {
    Q_OBJECT

public:
    explicit WorkoutExplore(const DodiZavudiKit::WorkoutExploreView& view, QWidget* parent = nullptr);

    // One column in a narrow page; otherwise (wider, or not yet measured) one per figure.
    static qint64 columnCount(double viewportWidth, qint64 kpis);

    qint64 columns() const { return m_columns; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeTiles();

    QList<QWidget*> m_tiles;
    QWidget* m_grid;
    qint64 m_columns = 0;
    QMetaObject::Connection m_environmentWatch;
};

} // namespace DodiZavudiUI

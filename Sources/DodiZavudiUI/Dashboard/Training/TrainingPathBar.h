#pragma once

#include "DodiZavudiKit/Training/TrainingPath.h"

#include <QWidget>

namespace BramwickUI {
class ViewThatFits;
}

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DashboardButton;
class TrainingCrumbButton;

struct TrainingPathBarStyle {
    // Between the back button and the path, and between the crumbs and their separators.
    static constexpr qreal spacing = 10;
    static constexpr qreal crumbSpacing = 6;
    static constexpr qreal separatorSize = 19.2;
    // The back button's label and its chevron, a size larger, this far before it.
    static constexpr qreal backSize = 13;
    static constexpr qreal backChevronSize = 16;
    static constexpr double backChevronSpacing = 4;
};

// Where the user stands in the training area: a back button naming the level one up, then the crumbs
// from the home to the current level, shortened in the middle when the full path does not fit.
class TrainingPathBar : public QWidget {
    Q_OBJECT

public:
    explicit TrainingPathBar(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

    // The crumb buttons of the path shown now.
    QList<TrainingCrumbButton*> shownCrumbs() const;

private:
    QList<DodiZavudiKit::TrainingCrumb> crumbs() const;
    void rebuild();
    DashboardButton* backButton(const DodiZavudiKit::TrainingCrumb& crumb);
    QWidget* path(const QList<DodiZavudiKit::TrainingCrumb>& crumbs);

    DodiZavudiKit::DashboardStore& m_store;
    BramwickUI::ViewThatFits* m_paths = nullptr;
};

} // namespace DodiZavudiUI

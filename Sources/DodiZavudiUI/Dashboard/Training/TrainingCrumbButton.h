#pragma once

#include "DodiZavudiKit/Training/TrainingPath.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

namespace DodiZavudiUI {

struct TrainingCrumbButtonStyle {
    static constexpr qreal textSize = 19.2;
    static constexpr qreal letterSpacing = -0.38;
    // Room below the text for the underline.
    static constexpr double underlineRoom = 2;
    static constexpr qreal underlineWidth = 1;
    static constexpr qreal ringRadius = 4;
};

// One crumb of the training path: the current one a heading in the text colour, the others links in
// muted text with a dotted underline that turns solid, and the text colour, while hovered.
class TrainingCrumbButton : public DashboardControl {
    Q_OBJECT

public:
    TrainingCrumbButton(DodiZavudiKit::TrainingCrumb crumb, bool current, std::function<void()> action,
                        QWidget* parent = nullptr);

    static QFont font();
    const DodiZavudiKit::TrainingCrumb& crumb() const { return m_crumb; }
    bool current() const { return m_current; }
    // Hover as drawn: never on the current crumb.
    bool shownHovered() const { return isHovered() && !m_current; }

    QAccessible::Role accessibleRole() const override { return m_current ? QAccessible::Heading : QAccessible::Link; }

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QSizeF visualSize() const override;

private:
    DodiZavudiKit::TrainingCrumb m_crumb;
    bool m_current;
};

} // namespace DodiZavudiUI

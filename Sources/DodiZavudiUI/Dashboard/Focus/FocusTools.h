#pragma once

#include "DodiZavudiKit/Models/Training/ChartFocusView.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

class DashboardButton;

struct FocusToolsStyle {
    static constexpr qreal labelSize = 11.2;
    // Between groups, between wrapped lines, and between a group's items.
    static constexpr qreal groupSpacing = 19.2;
    static constexpr qreal lineSpacing = 6.4;
    static constexpr qreal itemSpacing = 4.8;
};

// The tool row of the chart focus: view mode, smoothing and baseline as capsules in groups that wrap
// onto centred lines. It keeps no state: a press is reported, and the next answer shows the choice.
class FocusTools : public QWidget {
    Q_OBJECT

public:
    using Tools = DodiZavudiKit::ChartFocusView::Tools;

    struct Actions {
        std::function<void(DodiZavudiKit::ChartFocusMode)> selectMode;
        std::function<void(qint64 window)> selectSmoothing;
        std::function<void()> toggleBaseline;
    };

    FocusTools(const Tools& tools, Actions actions, QWidget* parent = nullptr);

    // No view options, no smoothing and no baseline: the host leaves the row out.
    static bool isEmpty(const Tools& tools);

    const Tools& tools() const { return m_tools; }
    QList<DashboardButton*> capsules() const { return m_capsules; }

private:
    QWidget* group(QList<QWidget*> items);
    DashboardButton* capsule(const QString& title, bool active, std::function<void()> press);
    static QWidget* toolLabel(const QString& text);

    Tools m_tools;
    Actions m_actions;
    QList<DashboardButton*> m_capsules;
};

} // namespace DodiZavudiUI

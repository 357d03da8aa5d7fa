#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiUI/Components/DashboardModal.h"

namespace DodiZavudiKit {
class DashboardStore;
}

class QKeyEvent;

namespace DodiZavudiUI {

class ChartFocusContent;

// The chart focus's modal box: wide, kept this far from the area's top and bottom, and padded.
struct ChartFocusOverlayStyle {
    static constexpr double width = 1152;
    static constexpr double topInset = 36;
    static constexpr double maxHeightInset = 72;
    static constexpr QMarginsF padding{20.8, 17.6, 20.8, 14.4};
};

// The modal frame of the chart focus: the content's head as the fixed header, its main area as the
// scrolling body. Left and Right step through the focus tabs unless the chart holds the focus or a
// modifier is held. The body takes the focus on the next turn and leaves the focus order once the
// focus has left it. Close, scrim and Escape close the focus and hand the focus back to the card.
class ChartFocusOverlay : public DashboardModal {
    Q_OBJECT

public:
    ChartFocusOverlay(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::ChartSectionID section,
                      std::optional<DodiZavudiKit::ChartSection> card, QWidget* parent);

    bool chartFocused() const { return m_chartFocused; }
    bool boxFocusable() const { return m_boxFocusable; }

    // Whether an arrow key press steps the tabs; a stepped press is handled, the tab loads later.
    bool arrow(const QKeyEvent& event);

    static QString label(const DodiZavudiKit::DashboardStore& store,
                         const std::optional<DodiZavudiKit::ChartSection>& card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static DashboardModalOptions options(DodiZavudiKit::DashboardStore& store,
                                         const std::optional<DodiZavudiKit::ChartSection>& card);
    ChartFocusOverlay(DodiZavudiKit::DashboardStore& store, std::optional<DodiZavudiKit::ChartSection> card,
                      ChartFocusContent* head, ChartFocusContent* body, QWidget* parent);
    void refreshLabel();

    DodiZavudiKit::DashboardStore& m_store;
    std::optional<DodiZavudiKit::ChartSection> m_card;
    ChartFocusContent* m_head = nullptr;
    ChartFocusContent* m_body = nullptr;
    bool m_boxFocusable = true;
    bool m_chartFocused = false;
};

} // namespace DodiZavudiUI

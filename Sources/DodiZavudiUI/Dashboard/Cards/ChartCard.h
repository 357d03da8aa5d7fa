#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class ChartFooter;
class ChartLegend;
class ChartTabBar;
class DashboardIconButton;
class SectionCardHeader;
class SeriesChart;
class WeekdayStrip;

struct ChartCardStyle {
    static constexpr qreal titleSize = 14.7;
    // Between the header and the expand button.
    static constexpr qreal headerSpacing = 12;
    // Above the tab bar, the chart area, the weekday strip and the footer.
    static constexpr qreal tabsTop = 11;
    static constexpr qreal areaTop = 11;
    static constexpr qreal stripTop = 14;
    static constexpr qreal footerTop = 12;
    static constexpr qreal emptyNoteSize = 13.76;
    // While the section is focused: the card's tint and the accent bar along its leading edge.
    static constexpr double focusedTint = 0.02;
    static constexpr qreal accentWidth = 3;
    static constexpr qreal accentRadius = 12;
    // The card's padding: top, sides, bottom.
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The card of one chart section: header with the current tab's meta and help, the expand button, the
// tab bar, the chart body, legend and weekday strip, and the footer. The current tab is resolved
// from the store on every update; the card keeps only the focus request of its expand button. The
// header is kept and follows the tab; the series chart is kept and follows a new tab, period, height
// or picked day, so focus and the keyboard cursor survive them.
class ChartCard : public QWidget {
    Q_OBJECT

public:
    ChartCard(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::ChartSection section, QWidget* parent = nullptr);

    void setSection(DodiZavudiKit::ChartSection section);
    const DodiZavudiKit::ChartSection& section() const { return m_section; }

    std::optional<DodiZavudiKit::ChartTab> currentTab() const;
    bool expandable() const { return currentTab().has_value(); }
    SectionCardHeader* header() const { return m_header; }
    // The accent's colour while the section is focused: the chart's tone, else muted.
    QColor accentColor() const;
    std::optional<int> expandFocusRequest() const { return m_expandFocusRequest; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void rebuildFrame();
    void showHeader(const std::optional<DodiZavudiKit::ChartTab>& tab);
    void rebuildBody(const std::optional<DodiZavudiKit::ChartTab>& tab);
    QWidget* heatmapBody(const std::optional<DodiZavudiKit::ChartTab>& tab);
    void openFocus();
    void focusOpenChanged();
    void selectDay(const QString& day);

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::ChartSection m_section;
    std::optional<int> m_expandFocusRequest;
    std::optional<DodiZavudiKit::ChartSectionID> m_lastOpen;

    QVBoxLayout* m_outer;
    QWidget* m_content;
    QWidget* m_frame = nullptr;
    QWidget* m_accent;
    QVBoxLayout* m_column;
    SectionCardHeader* m_header = nullptr;
    QHBoxLayout* m_headerRow;
    DashboardIconButton* m_expand = nullptr;
    ChartTabBar* m_tabs;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodySlot;
    ChartLegend* m_legend;
    WeekdayStrip* m_strip;
    ChartFooter* m_footer;
    std::optional<QColor> m_frameFill;
    // What a heat map or an empty body was built from, so a redraw keeps it when nothing it shows
    // changed. A series chart follows all of it itself.
    std::optional<std::tuple<std::optional<DodiZavudiKit::ChartTab>, std::optional<QString>, double>> m_bodyFrom;
    SeriesChart* m_series = nullptr;
    QMetaObject::Connection m_environmentWatch;
};

} // namespace DodiZavudiUI

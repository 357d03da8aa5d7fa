#pragma once

#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiUI {

class BusyLine;
class DashboardBanners;
class DashboardText;
class DemoLine;
class MessageLines;
class TrainingPathBar;

struct StickyHeaderStyle {
    static constexpr qreal titleSize = 19.2;
    static constexpr qreal titleLetterSpacing = -0.38;
    static constexpr qreal subtitleSize = 12.5;
    static constexpr qreal subtitleGap = 5;
    // Between the title block and the controls beside or below it.
    static constexpr double titleGap = 13.6;
    // Between the header's rows, with room above them (less in the family look) and below.
    static constexpr qreal rowSpacing = 16;
    static constexpr qreal top = 20;
    static constexpr qreal familyTop = 6;
    static constexpr qreal bottom = 2;
    // The hairline and the soft shadow fading out below it.
    static constexpr qreal hairlineWidth = 1;
    static constexpr qreal shadowHeight = 9;
    static constexpr qreal idealWidth = 800;
};

// The header's first row: the title block and the controls beside it when both fit, else the
// controls wrapped below the title. Its empty parts move the window.
class DashboardHeaderRow : public QWidget {
    Q_OBJECT

public:
    DashboardHeaderRow(QWidget* titleBlock, DashboardHeaderControls* controls, QWidget* parent = nullptr);

    // Whether the title and the controls share one row at a width.
    bool wideAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, 0); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;

private:
    void layOut();

    QWidget* m_title;
    DashboardHeaderControls* m_controls;
};

// What the header shows of the window page it heads; a page switch changes it in place.
struct StickyHeaderPage {
    bool showsKPIs = true;
    std::optional<QString> title;
    bool showsTrainingPath = false;

    bool operator==(const StickyHeaderPage&) const = default;
};

struct StickyHeaderOptions {
    ShowSettings showSettings;
    std::function<void()> openCompare;
    std::function<void()> onConnectHealth;
    StickyHeaderPage page;
    // The host's page column shows the header: no background, hairline or shadow of its own.
    bool fixed = false;
};

// The top of every dashboard page: title and controls, the demo line, the banners, the busy line or
// the message lines, and the headline numbers, in the page column. It lives across page switches,
// so a focused control that both pages offer keeps the focus.
class StickyHeader : public QWidget {
    Q_OBJECT

public:
    StickyHeader(DodiZavudiKit::DashboardStore& store, StickyHeaderOptions options, QWidget* parent = nullptr);

    void setView(const DodiZavudiKit::DashboardView& view);
    void setPage(const StickyHeaderPage& page);
    DashboardBanners* banners() const { return m_banners; }
    DemoLine* demoLine() const { return m_demo; }
    BusyLine* busyLine() const { return m_busy; }
    MessageLines* messageLines() const { return m_messages; }
    // Everything below the title row, in order: the demo line, the banners, the status lines and the
    // headline numbers. The page may take them into its scrolling content when the whole header would
    // leave it too little room; keepLowerRows puts them back below the title row.
    QList<QWidget*> lowerRows() const;
    void keepLowerRows();
    // The header's height at a width with its lower rows, wherever they are.
    int fullHeightForWidth(int width) const;
    // As full, but without the busy line, which shows only while a load or sync runs.
    int heightWithoutBusyLineForWidth(int width) const;
    // The hairline and shadow the page draws just below the header; none when fixed.
    QWidget* makeDecoration() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    std::optional<QBrush> background() const;
    // An opaque background keeps the window behind the header from painting.
    void followBackground();
    void showTitleBlock();
    int rowHeightForWidth(const QWidget* row, int width) const;
    void setKPIs(const QList<DodiZavudiKit::DashboardKPI>& kpis);

    DodiZavudiKit::DashboardStore& m_store;
    StickyHeaderOptions m_options;
    std::optional<DodiZavudiKit::DashboardView> m_view;
    QWidget* m_column;
    QVBoxLayout* m_stack;
    QWidget* m_titleBlock;
    DashboardText* m_title;
    // Made on the first workout page and kept, hidden, on the others.
    TrainingPathBar* m_path = nullptr;
    DashboardText* m_subtitle;
    DashboardHeaderControls* m_controls;
    DemoLine* m_demo;
    DashboardBanners* m_banners;
    BusyLine* m_busy;
    MessageLines* m_messages;
    QWidget* m_kpis = nullptr;
    QList<DodiZavudiKit::DashboardKPI> m_shownKPIs;
    QMetaObject::Connection m_paletteWatch;
};

} // namespace DodiZavudiUI

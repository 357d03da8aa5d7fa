#pragma once

#include "DodiZavudiUI/Dashboard/Page/StickyHeader.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"

#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"
#include "DodiZavudiKit/Models/Training/TrainingLevel.h"
#include "Platform/Clock.h"

#include <QCoro/QCoroTask>

#include <QPointer>

#include <chrono>
#include <functional>

namespace BramwickUI {
class PinnedScrollArea;
}

namespace DodiZavudiUI {

class BoardStack;
class InfoButtonsClipArea;
class DashboardEditGrid;
class SectionsGrid;

struct DashboardPageStyle {
    // Room above and below the page's content, and between its rows.
    static constexpr qreal contentTop = 16;
    static constexpr qreal contentBottom = 26;
    static constexpr qreal rowSpacing = 16;
    // Between the workout page's notice and the training page.
    static constexpr qreal trainingSpacing = 12;
    // Status announcements start this long after the page first shows.
    static constexpr std::chrono::milliseconds announcementDelay{300};
};

struct DashboardPageOptions {
    ShowSettings showSettings;
    std::function<void()> openCompare;
    // Kept for the host; the page does not call it.
    std::function<QCoro::Task<>()> onRefresh;
    std::function<void()> onConnectHealth;
    std::optional<DodiZavudiKit::DashboardPageID> page;
    std::optional<QString> pageTitle;
    std::function<void(DodiZavudiKit::DashboardPageID)> onSelectPage;
};

// The scrolling page: the sticky header pinned over the content column (the training page, the
// layout editor, the host's widget board or the sections grid). It measures itself for the views
// below, carries out the store's scroll requests, switching pages through the host where the target
// lives elsewhere, and arms status announcements 0.3 s after it first shows. Scrolling closes the
// floating tips inside, and info buttons count only below the header. The page scrolls in its own
// pinned scroll area, or in the one of the host's page column, whose header sits above it; every
// consumer uses whichever it is. The page lives across page switches: only the header and what a
// page alone shows are built anew, and the training page is made once and hidden off the workout page.
class DashboardPage : public QWidget {
    Q_OBJECT

public:
    DashboardPage(DodiZavudiKit::DashboardStore& store, DashboardPageOptions options,
                  Platform::Clock& clock = Platform::Clock::system(), QWidget* parent = nullptr);

    void setView(const DodiZavudiKit::DashboardView& view);
    // The host switched pages; the title replaces the answer's in the header.
    void setPage(std::optional<DodiZavudiKit::DashboardPageID> page, std::optional<QString> pageTitle);
    std::optional<DodiZavudiKit::DashboardPageID> page() const { return m_options.page; }

    StickyHeader* header() const { return m_header; }
    SectionsGrid* grid() const { return m_grid; }
    // The area the page scrolls in, its own or the host column's; none for a host column without one.
    BramwickUI::PinnedScrollArea* scrollArea() const { return m_scroll; }
    double areaChartHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildFrame();
    void buildHeader();
    StickyHeaderPage headerPage() const;
    void rebuildContent();
    void updateMetrics();
    void onScrollTarget();
    // Whether the page shows the card a scroll request asks for.
    bool shows(const QString& target) const;
    // Carries out a request; `settling` keeps the card in place while a page just switched to lays out.
    void scroll(const QString& target, bool settling = false);
    void followWhileSettling();
    void scrollToTopLater();
    void onTrainingLevel();
    void placeClipArea();
    void placeHeaderRows();
    void retire(QWidget* widget);
    TrainingPage* training();

    DodiZavudiKit::DashboardStore& m_store;
    DashboardPageOptions m_options;
    Platform::Clock& m_clock;
    std::optional<DodiZavudiKit::DashboardView> m_view;
    BramwickUI::PinnedScrollArea* m_scroll = nullptr;
    // Holds the header, so the frame keeps its place across page switches.
    QWidget* m_headerSlot = nullptr;
    StickyHeader* m_header = nullptr;
    QWidget* m_content = nullptr;
    // Above the content: the header's lower rows while they scroll with it.
    QWidget* m_scrollingRows = nullptr;
    DashboardEditGrid* m_editGrid = nullptr;
    SectionsGrid* m_grid = nullptr;
    BoardStack* m_board = nullptr;
    QPointer<TrainingPage> m_training;
    InfoButtonsClipArea* m_clip = nullptr;
    QString m_contentKind;
    std::optional<DodiZavudiKit::DashboardPageID> m_contentPage;
    DodiZavudiKit::TrainingLevel m_level;
    std::optional<QString> m_settling;
    Platform::Clock::Duration m_settleUntil{};
    bool m_armScheduled = false;
    Platform::TimerHandle m_arm;
};

} // namespace DodiZavudiUI

/*
 * Lays out the dashboard page under its header and keeps its content, header and measurements in
 * step with the store, the chosen page and the window size. The first setView() builds the frame;
 * later ones refill it. rebuildContent() chooses one of four kinds of content and replaces widgets
 * only when the kind changes, or the page of a board; otherwise it updates them in place.
 * updateMetrics() publishes the viewport and header sizes through the environment. Scroll requests
 * come from the store, may first pass through the host to switch pages, and are consumed once
 * carried out.
 */
#include "DodiZavudiUI/Dashboard/Page/DashboardPage.h"

#include "BramwickUI/Layout/FocusScrollFollower.h"
#include "BramwickUI/Layout/LayoutBeforePaint.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Layout/StickyScrollTarget.h"
#include "DodiZavudiUI/Components/Dimming.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Dashboard/Cards/DashboardEditGrid.h"
#include "DodiZavudiUI/Dashboard/Notices/NoticeCard.h"
#include "DodiZavudiUI/Dashboard/Page/BoardStack.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardPageRules.h"
#include "DodiZavudiUI/Dashboard/Page/PageColumn.h"
#include "DodiZavudiUI/Dashboard/Page/SectionsGrid.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingViews.h"
#include "Platform/Appearance.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardPageID;
using DodiZavudiKit::DashboardPages;
using DodiZavudiKit::DashboardStore;

DashboardPage::DashboardPage(DashboardStore& store, DashboardPageOptions options, Platform::Clock& clock,
                             QWidget* parent)
    : QWidget(parent), m_store(store), m_options(std::move(options)), m_clock(clock), m_level(store.training().level())
{
    Environment::install(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&store, &DashboardStore::scrollTargetChanged, this, [this] { onScrollTarget(); });
    // These signals may come before the first answer; rebuildContent() then returns without doing
    // anything.
    connect(&store, &DashboardStore::editingLayoutChanged, this, [this] { rebuildContent(); });
    connect(&store, &DashboardStore::loadingChanged, this, [this] { rebuildContent(); });
    connect(&store, &DashboardStore::syncingChanged, this, [this] { rebuildContent(); });
    connect(&store.training(), &DodiZavudiKit::TrainingStore::levelChanged, this, [this] { onTrainingLevel(); });
    connect(&store.training(), &DodiZavudiKit::TrainingStore::topRequestChanged, this, [this] {
        if (m_options.page == DashboardPageID::workout)
            scrollToTopLater();
    });
}

// The answer is stored first because building the frame and the content both read it from m_view.
void DashboardPage::setView(const DodiZavudiKit::DashboardView& view)
{
    m_view = view;
    if (!m_headerSlot)
        buildFrame();
    m_header->setView(view);
    rebuildContent();
}

// Runs once, at the first answer. DashboardContent adds the page to its stack before that, so the
// hooks of the surroundings can be found; which kind of frame is used is settled here for good.
void DashboardPage::buildFrame()
{
    const SurfaceHooksRef hooks = hooksOf(this);
    // In the page until the frame takes it, so the header reads the page's hooks as it is built.
    m_headerSlot = new QWidget(this);
    auto* slotLayout = new QVBoxLayout(m_headerSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    buildHeader();
    m_content = new QWidget;
    new QVBoxLayout(m_content);
    m_content->layout()->setContentsMargins(0, 0, 0, 0);
    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    using Style = DashboardPageStyle;
    paddedLayout->setContentsMargins(0, BramwickUI::wholePoints(Style::contentTop), 0,
                                     BramwickUI::wholePoints(Style::contentBottom));
    paddedLayout->setSpacing(BramwickUI::wholePoints(Style::rowSpacing));
    // A second home for the header's lower rows. It stays empty and hidden until placeHeaderRows()
    // moves them in.
    m_scrollingRows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(m_scrollingRows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(BramwickUI::wholePoints(Style::rowSpacing));
    auto* rowsColumn = new PageColumn(m_scrollingRows);
    rowsColumn->hide();
    paddedLayout->addWidget(rowsColumn);
    paddedLayout->addWidget(new PageColumn(m_content));
    // Info buttons in the column count only where the clip area below the header shows them.
    Environment::install(padded).set(ComponentKeys::infoButtonsClipped, true);

    QWidget* shown = nullptr;
    if (hooks && hooks->pageColumn) {
        // The host's column shows the header above its scroll area, which the page scrolls in.
        shown = hooks->pageColumn(m_headerSlot, padded);
        // This is null when the host's column holds no such scroll area. The page then works
        // without scrolling, and the metrics use its own size and a header height of 0.
        m_scroll = shown->findChild<BramwickUI::PinnedScrollArea*>();
    } else {
        m_scroll = new BramwickUI::PinnedScrollArea;
        m_scroll->setHeader(m_headerSlot);
        m_scroll->setHeaderDecoration(
            m_header->makeDecoration(),
            BramwickUI::wholePoints(StickyHeaderStyle::hairlineWidth + StickyHeaderStyle::shadowHeight));
        m_scroll->setContent(padded);
        shown = m_scroll;
    }
    if (m_scroll) {
        connect(m_scroll, &BramwickUI::PinnedScrollArea::headerHeightChanged, this, [this] { updateMetrics(); });
        connect(m_scroll, &BramwickUI::PinnedScrollArea::viewportSizeChanged, this, [this] { updateMetrics(); });
        // The range changes as cards grow or shrink, which is when a card scrolled to earlier
        // would drift from its place.
        connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { followWhileSettling(); });
        // The user's own scrolling ends the following.
        connect(m_scroll->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_settling.reset(); });
        // The height is read through a function because the header changes height while the page
        // is in use.
        BramwickUI::FocusScrollFollower::install(m_scroll, [scroll = m_scroll] { return scroll->headerHeight(); });
        new FloatingTipCloser(m_scroll);
        m_clip = new InfoButtonsClipArea(m_scroll);
        // The clip area spans the whole visible content, so it must let the mouse through and lie
        // beneath its siblings.
        m_clip->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_clip->lower();
    }
    layout()->addWidget(shown);
    updateMetrics();
}

void DashboardPage::buildHeader()
{
    const SurfaceHooksRef hooks = hooksOf(this);
    StickyHeaderOptions options{m_options.showSettings, m_options.openCompare, m_options.onConnectHealth, headerPage(),
                                hooks && hooks->pageColumn};
    m_header = new StickyHeader(m_store, options, m_headerSlot);
    m_headerSlot->layout()->addWidget(m_header);
    if (m_view)
        m_header->setView(*m_view);
}

StickyHeaderPage DashboardPage::headerPage() const
{
    // The header shows the headline numbers, the title and the training path by page.
    const std::optional<DashboardPageID> page = m_options.page;
    // No page counts as the overview: without one the result is true, the title and false, while
    // the workout page gives false, the title and true.
    return {!page || *page == DashboardPageID::overview, m_options.pageTitle, page == DashboardPageID::workout};
}

// Before the frame exists only the options change, and buildHeader() picks them up later. With a
// frame, the header, content and metrics follow at once, but scrolling waits a turn for the new
// layout.
void DashboardPage::setPage(std::optional<DashboardPageID> page, std::optional<QString> pageTitle)
{
    if (page == m_options.page && pageTitle == m_options.pageTitle)
        return;
    m_options.page = page;
    m_options.pageTitle = std::move(pageTitle);
    if (!m_headerSlot)
        return;
    m_header->setPage(headerPage());
    rebuildContent();
    // The chart height depends on the page, and the header may have a new height, so the published
    // values are renewed even though the window kept its size.
    updateMetrics();
    // A request waiting for this page is carried out once the new page is laid out, else the page
    // starts at its top.
    const std::optional<QString> target = m_store.scrollTarget();
    // The request was copied above, so this turn's request is carried out whatever the store holds
    // by then. The page as context drops the call if it is deleted first.
    QTimer::singleShot(0, this, [this, target] {
        if (target)
            scroll(*target, true);
        else if (m_scroll)
            m_scroll->scrollToTop(false);
    });
}

// Scrolls again, without animation, each time the range changes. The following ends after the
// deadline, when the anchor can no longer be reached, or when the user scrolls. The deadline is
// checked only here, so no timer is needed.
void DashboardPage::followWhileSettling()
{
    if (!m_settling)
        return;
    if (m_clock.now() > m_settleUntil || !m_scroll->scrollToAnchor(*m_settling, false))
        m_settling.reset();
}

// Reads the viewport size back from the environment, so updateMetrics() has to set that value
// before it asks for this height. The cast is there only because the environment is reached
// through a non-const widget.
double DashboardPage::areaChartHeight() const
{
    const QSizeF viewport =
        Environment::install(const_cast<DashboardPage*>(this)).value(DashboardKeys::pageViewportSize);
    const double header = m_scroll ? m_scroll->headerHeight() : 0;
    return DashboardPageRules::areaChartHeight(m_options.page, viewport.height(), header);
}

void DashboardPage::updateMetrics()
{
    Environment& environment = Environment::install(this);
    const double header = m_scroll ? m_scroll->headerHeight() : 0;
    const bool hostColumn = hooksOf(this) && hooksOf(this)->pageColumn;
    environment.set(DashboardKeys::pageViewportSize, m_scroll ? QSizeF(m_scroll->viewport()->size()) : QSizeF(size()));
    environment.set(DashboardKeys::pageViewportTopInset, header);
    // In a host's column the header stands outside the scroll area and covers nothing, so its
    // sticky height is 0.
    environment.set(DashboardKeys::stickyHeaderHeight, hostColumn ? 0.0 : header);
    environment.set(DashboardKeys::seriesChartHeight, areaChartHeight());
    placeClipArea();
    placeHeaderRows();
}

// Moves the header's lower rows into the scrolling content when the header is too tall for the
// page, and back when it fits. It runs on every metrics update, including resizes before the frame
// exists, so it must bear being repeated.
void DashboardPage::placeHeaderRows()
{
    if (!m_header || !m_scrollingRows)
        return;
    // The surrounding column is hidden along with the rows, as a visible empty one would still
    // take up the layout's row spacing.
    QWidget* column = m_scrollingRows->parentWidget();
    // A load's busy line moves no rows: they would leave the header at each load and come back after it.
    if (!DashboardPageRules::headerRowsScroll(m_header->heightWithoutBusyLineForWidth(width()), height())) {
        // The header takes its rows back before the column is hidden, so they do not disappear
        // with it.
        m_header->keepLowerRows();
        column->hide();
        return;
    }
    // Moved within the window, the rows keep their place in the Tab order: after the title row's controls.
    for (QWidget* row : m_header->lowerRows())
        if (row->parentWidget() != m_scrollingRows)
            m_scrollingRows->layout()->addWidget(row);
    column->show();
}

void DashboardPage::placeClipArea()
{
    if (!m_clip || !m_scroll)
        return;
    const QRect viewport = m_scroll->viewport()->geometry();
    const int header = int(m_scroll->headerHeight());
    // Only the top edge moves: with a viewport 600 high and a header of 90, the area starts 90
    // lower and is 510 high.
    m_clip->setGeometry(viewport.adjusted(0, header, 0, 0));
}

void DashboardPage::retire(QWidget* widget)
{
    // Out of the content at once, so its anchors count no more; deleted later, as the page may switch
    // from a click inside it.
    widget->hide();
    // With the page as parent, the widget is still destroyed if the page goes before the deferred
    // deletion runs.
    widget->setParent(this);
    widget->deleteLater();
}

TrainingPage* DashboardPage::training()
{
    // Created on first use and then kept for the page's lifetime, so leaving the workout page and
    // coming back shows the same object.
    if (!m_training)
        m_training = new TrainingPage(m_store, trainingViews(), this);
    return m_training;
}

// Called for new answers, load and sync changes, page switches and width changes, so most of its
// work must be cheap to repeat. The first half replaces widgets when needed; the second brings the
// current one up to date.
void DashboardPage::rebuildContent()
{
    if (!m_view || !m_content)
        return;
    const DodiZavudiKit::DashboardView& view = *m_view;
    const SurfaceHooksRef hooks = hooksOf(this);
    const bool busy = m_store.loading() || m_store.syncing();
    const bool single = DashboardPageRules::singleColumn(width() > 0 ? width() : DashboardPageRules::unmeasuredWidth);
    const DashboardContentMode mode =
        DashboardContentModes::resolve(hooks && hooks->widgetBoard, m_store.editingLayout(), view.edit.has_value());
    QString kind = QStringLiteral("sections");
    if (m_options.page == DashboardPageID::workout)
        kind = QStringLiteral("training");
    else if (mode == DashboardContentMode::editGrid)
        kind = QStringLiteral("editGrid");
    else if (mode == DashboardContentMode::widgetBoard)
        kind = QStringLiteral("widgetBoard");

    auto* layout = static_cast<QVBoxLayout*>(m_content->layout());
    // The sections grid keeps its cards across pages by id; a board shows one page only.
    const bool newBoard = kind == QStringLiteral("widgetBoard") && m_options.page != m_contentPage;
    // Going from one sections page to another keeps the grid and its cards, while the same switch
    // between two boards builds a new board. A switch from the overview to workout changes the
    // kind and replaces the content.
    if (kind != m_contentKind || newBoard) {
        m_contentKind = kind;
        m_contentPage = m_options.page;
        // takeAt() hands over the layout item but not its widget, so the item is deleted here and
        // the widget is dealt with separately.
        while (QLayoutItem* item = layout->takeAt(0)) {
            // The training page is only parked under the page, hidden, because training() will
            // hand out the same object again.
            if (item->widget() && item->widget() == m_training) {
                m_training->hide();
                m_training->setParent(this);
            } else if (item->widget()) {
                retire(item->widget());
            }
            delete item;
        }
        // The retired widgets live on until the event loop runs, so the pointers are cleared now;
        // the update below chooses its branch by which one is set.
        m_grid = nullptr;
        m_editGrid = nullptr;
        m_board = nullptr;
        if (kind == QStringLiteral("sections")) {
            m_grid = new SectionsGrid(m_store, m_options.showSettings);
            layout->addWidget(m_grid);
        } else if (kind == QStringLiteral("training")) {
            // The spacing stays on the layout for later kinds, which does not matter as they each
            // put a single widget in it.
            layout->setSpacing(BramwickUI::wholePoints(DashboardPageStyle::trainingSpacing));
            if (const auto notice = m_store.pageNotice())
                layout->addWidget(new NoticeCard(m_store, *notice, m_options.showSettings));
            layout->addWidget(training());
            // The page was hidden when it was parked, and adding it to the layout does not undo an
            // explicit hide.
            m_training->show();
        } else if (kind == QStringLiteral("editGrid")) {
            m_editGrid = new DashboardEditGrid(m_store, single, m_options.showSettings);
            layout->addWidget(m_editGrid);
        } else {
            m_board = new BoardStack(m_store, m_options.showSettings, hooks->widgetBoard(m_options.page));
            layout->addWidget(m_board);
        }
    }
    if (m_grid) {
        const QList<DodiZavudiKit::DashboardSectionView> sections =
            DashboardPages::sections(view.sections, m_options.page);
        std::optional<QString> hint;
        // The hint is passed only when the page has no section of its own; otherwise it stays
        // empty, which also clears an earlier one.
        if (DashboardPages::lacksOwnSection(view.sections, m_options.page))
            hint = m_store.text(QStringLiteral("macos.family.page.empty"));
        m_grid->setSections(sections, single, hint);
        setDimmed(m_grid, busy);
        // While a load or a sync runs the grid ignores the mouse, and so do the cards in it. The
        // attribute is set on every pass so that it is lifted again afterwards.
        m_grid->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
    } else if (m_editGrid) {
        // Only the column count is passed on; a new answer does not reach an edit grid that is
        // already open from here.
        m_editGrid->setSingleColumn(single);
    } else if (m_board) {
        // The board dims while busy but stays clickable.
        setDimmed(m_board, busy);
    }
}

void DashboardPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wasSingle = DashboardPageRules::singleColumn(
        event->oldSize().width() > 0 ? event->oldSize().width() : DashboardPageRules::unmeasuredWidth);
    if (wasSingle != DashboardPageRules::singleColumn(event->size().width()))
        rebuildContent();
    updateMetrics();
}

void DashboardPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A load shows its busy line above the content: painted once, with the content moved down.
    BramwickUI::LayoutBeforePaint::install(window());
    if (m_armScheduled)
        return;
    // Set at the first show, so hiding and showing the page again does not start the delay anew.
    // Announcements stay off until it has passed.
    m_armScheduled = true;
    QPointer<DashboardPage> self(this);
    m_arm = m_clock.schedule(DashboardPageStyle::announcementDelay, [self] {
        if (self)
            Environment::install(self).set(DashboardKeys::announcementsArmed, true);
    });
}

// Carries out a scroll request at once when the page can, or asks the host to switch pages first.
// Without an answer there is nothing to scroll to, and the request is left unconsumed.
void DashboardPage::onScrollTarget()
{
    const std::optional<QString> target = m_store.scrollTarget();
    if (!target || !m_view)
        return;
    const auto decision =
        DashboardPageRules::decide(*target, m_options.page, bool(m_options.onSelectPage), shows(*target));
    if (const auto* change = std::get_if<DashboardPageRules::SwitchPage>(&decision)) {
        // Read before the host is called, since the host may call setPage() from inside the
        // callback and change the option.
        const std::optional<DashboardPageID> before = m_options.page;
        m_options.onSelectPage(change->page);
        // A host that does not switch within the turn leaves the request here: it is carried out in
        // place and consumed, so an equal request later is not lost.
        QPointer<DashboardPage> self(this);
        // If the host switched in time, setPage() has queued its own scroll and the page differs
        // from the earlier one, so this call does nothing. If the page is unchanged and the
        // request still stands, it is done here.
        QTimer::singleShot(0, this, [self, before, request = *target] {
            if (self && self->m_options.page == before && self->m_store.scrollTarget() == request)
                self->scroll(request);
        });
        return;
    }
    scroll(*target);
}

bool DashboardPage::shows(const QString& target) const
{
    // A board shows the cards its page's widgets hold, which need not be the page's sections.
    if (m_board)
        return m_scroll && m_scroll->anchor(DodiZavudiKit::StickyScrollTarget::anchorID(target));
    // The caller has made sure that there is an answer. Sections are compared by id, so a card
    // counts as shown even before it is laid out.
    const QList<DodiZavudiKit::DashboardSectionView> sections =
        DashboardPages::sections(m_view->sections, m_options.page);
    return std::any_of(sections.begin(), sections.end(), [&](const auto& section) { return section.id() == target; });
}

// Settling is for a page that has just been switched to: the jump is not animated, and a card that
// was found is held in place afterwards. Otherwise the scroll is animated unless the system asks
// for reduced motion.
void DashboardPage::scroll(const QString& target, bool settling)
{
    const QString id = DashboardPageRules::scrollID(target, m_store.showsInlineBrief(), m_store.editingLayout());
    if (m_scroll) {
        const bool animated = !Platform::Appearance::shared().reduceMotion();
        if (id == DashboardPageRules::pageTopID) {
            m_scroll->scrollToTop(animated);
        } else if (m_scroll->scrollToAnchor(id, !settling && animated) && settling) {
            // A page just shown grows for a few turns as its cards lay out: the card is kept in place.
            m_settling = id;
            // The hold lasts one second from the jump; the first range change after that ends it
            // without scrolling.
            m_settleUntil = m_clock.now() + std::chrono::seconds(1);
        }
    }
    // Consumed even when the card was not found or there is no scroll area, so a failed request
    // does not stay behind and get carried out at a later page switch.
    m_store.consumeScrollTarget();
}

// Waits a turn so the training content has changed before the scroll, and jumps without animation.
void DashboardPage::scrollToTopLater()
{
    QTimer::singleShot(0, this, [this] {
        if (m_scroll)
            m_scroll->scrollToTop(false);
    });
}

// Scrolls to the top when the training moves to another page, but not when the level changes
// within the same one.
void DashboardPage::onTrainingLevel()
{
    const DodiZavudiKit::TrainingLevel level = m_store.training().level();
    const bool samePage = level.isSamePage(m_level);
    // Remembered on every page, not just workout, so the next comparison is made with the latest
    // level.
    m_level = level;
    if (m_options.page == DashboardPageID::workout && !samePage)
        scrollToTopLater();
}

} // namespace DodiZavudiUI

/*
 * Shows one dashboard chart in detail: a head with title, tabs and sport row, and a body with an
 * error line, the chart or workout content, a footer and a keys hint. Changes in the stores don't
 * touch the widgets directly; they book one refresh, which reads the stores anew and updates the
 * parts. The body is in one of five states, and a change of state replaces its content. User
 * actions travel the other way, mostly as tasks started on a store, whose signals then bring the
 * next refresh. The chart column keeps its chart across refreshes and passes brush moves to the
 * focus store.
 */
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusContent.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/ChartLegend.h"
#include "DodiZavudiUI/Components/Dimming.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusBrush.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusStatsTable.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusTools.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusWorkoutPanel.h"
#include "DodiZavudiUI/Dashboard/Notices/SectionCardHeader.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QHBoxLayout>
#include <QTimer>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartFocusStore;
using DodiZavudiKit::ChartFocusView;
using DodiZavudiKit::ChartIcon;
using DodiZavudiKit::DashboardStore;
using DodiZavudiKit::FocusRange;

namespace {

using Style = ChartFocusContentStyle;
using BramwickUI::wholePoints;

// The box has no parent yet; the caller's layout gives it one. The content becomes the box's child
// and goes with it.
QWidget* paddedBox(QWidget* content, int top, int bottom = 0, int sides = 0)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(sides, top, sides, bottom);
    layout->setSpacing(0);
    layout->addWidget(content);
    return box;
}

} // namespace

// No chart is made here: refresh() puts it above the brush once there is a tab to show. The brush
// starts on an empty range for the same reason.
FocusChartColumn::FocusChartColumn(DashboardStore& store, bool selectsDay, std::function<void(bool)> chartFocused,
                                   QWidget* parent)
    : QWidget(parent), m_store(store), m_selectsDay(selectsDay), m_chartFocused(std::move(chartFocused))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_brush = new FocusBrush(FocusRange(), 0, [this](const FocusRange& range) { writeRange(range); });
    using Column = FocusChartColumnStyle;
    m_brushBox = paddedBox(m_brush, 0, 0, wholePoints(Column::brushSides));
    // The side padding sits in the box's layout, while these margins belong to the box itself. The
    // negative top one pulls the brush up over the foot of what stands above it.
    m_brushBox->setContentsMargins(0, -wholePoints(Column::brushOverlap), 0, wholePoints(Column::brushBottom));
    m_legend = new ChartLegend(QList<DodiZavudiKit::ChartLegendItem>{}, std::nullopt);
    m_column->addWidget(m_brushBox);
    m_column->addWidget(m_legend);
}

// Goes through dropChart so that a chart holding the focus is still reported as losing it.
FocusChartColumn::~FocusChartColumn() { dropChart(); }

void FocusChartColumn::dropChart()
{
    // A chart calls nobody as it goes: the column reports the focus that goes with it.
    const bool focused = m_chart && m_chart->hasFocus();
    // The focus has to be read before this, and the pointer is cleared before the report, so a
    // callback that comes back to the column finds no chart. On the first refresh there is none,
    // and deleting null does nothing.
    delete m_chart;
    m_chart = nullptr;
    if (focused && m_chartFocused)
        m_chartFocused(false);
}

// Brings the column up to date with a tab. The chart is kept where possible, since a new one would
// lose the keyboard focus; a change between the zoomable and the fixed height makes a new one.
void FocusChartColumn::refresh(const ChartTab& tab, bool zoomable, const QString& title)
{
    const ChartFocusStore& focus = m_store.focus();
    const double height = zoomable ? FocusChartColumnStyle::zoomableChartHeight : FocusChartColumnStyle::chartHeight;
    // Without zooming the chart gets no window, even if the store holds a range.
    const std::optional<FocusRange> window = zoomable ? focus.range() : std::nullopt;
    const std::optional<QString> day = m_selectsDay ? m_store.markedDay() : std::nullopt;
    // The height is given at construction and so needs a new chart; tab, window and day have
    // setters and are changed in place.
    if (!m_chart || m_chartHeight != height) {
        dropChart();
        SeriesChartOptions options;
        options.selectedDay = day;
        options.height = height;
        options.window = window;
        options.title = title;
        // The store is held through a QPointer because a pick may arrive after it is gone. The
        // focus callback below can use this directly, as the column drops the chart in its own
        // destructor.
        if (m_selectsDay)
            options.onSelectDay = [store = QPointer(&m_store)](const QString& picked) {
                if (store)
                    BramwickUI::startTask(store->selectFocusDay(picked, std::nullopt, std::nullopt));
            };
        options.onKeyboardFocus = [this](bool focused) {
            if (m_chartFocused)
                m_chartFocused(focused);
        };
        m_chart = new SeriesChart(tab, std::move(options));
        m_chartHeight = height;
        // Index 0 keeps a chart made later above the brush and legend, which the constructor has
        // already added.
        m_column->insertWidget(0, m_chart);
    } else {
        m_chart->setTab(tab);
        m_chart->setWindow(window);
        m_chart->setSelectedDay(day);
    }
    m_brushBox->setVisible(zoomable);
    showRange();
    const auto& stats = focus.stats();
    // The brush is announced by the range the stats describe, or by the title while there are no
    // stats.
    m_brush->setAccessibleName(stats ? stats->range : title);
    m_legend->setContent(
        [&] {
            QList<ChartLegend::Entry> entries;
            for (const auto& item : tab.legend)
                entries.append({item.name, item.color, item.kind});
            return entries;
        }(),
        tab.legendNote);
    // The stats table exists just as long as there are stats: made on the first, refilled
    // afterwards, deleted when they go. Clearing the pointer lets later stats make a new one.
    if (stats && !m_stats) {
        m_stats = new FocusStatsTable(*stats, focus.statsError());
        m_column->addWidget(m_stats);
    } else if (stats) {
        m_stats->setContent(*stats, focus.statsError());
    } else if (m_stats) {
        delete m_stats;
        m_stats = nullptr;
    }
}

void FocusChartColumn::showRange()
{
    const ChartFocusStore& focus = m_store.focus();
    const qint64 count = focus.view() ? focus.view()->tab.points.size() : 0;
    // Without a stored range the brush covers all points; without a view the count is 0.
    m_brush->setRange(focus.range().value_or(FocusRange::all(count)), count);
}

void FocusChartColumn::writeRange(const FocusRange& range)
{
    // The store takes the range at once, so the brush reads it back before the next pointer step.
    m_store.focus().setRange(range);
    showRange();
}

// Builds the parts once and fills them from the stores through refresh(). The card is a fallback
// for title, chart and tab while the stores have nothing for the section, and an empty onClose
// leaves out the close button.
ChartFocusContent::ChartFocusContent(DashboardStore& store, ChartSectionID section, std::optional<ChartSection> card,
                                     std::function<void()> onClose, std::function<void(bool)> chartFocused, Part part,
                                     QWidget* parent)
    : QWidget(parent), m_store(store), m_focus(store.focus()), m_section(section), m_card(std::move(card)),
      m_onClose(std::move(onClose)), m_chartFocused(std::move(chartFocused)), m_part(part)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The two tests overlap on purpose: a part that is neither body nor head builds both, with the
    // head on top.
    if (m_part != Part::body)
        buildHead(column);
    if (m_part != Part::head)
        buildBody(column);
    // The slots of the part not drawn stay hidden children.
    for (QWidget* box : {m_header.box(), m_sportRow.box(), m_state.box()})
        if (!box->parent()) {
            box->setParent(this);
            box->hide();
        }

    // One loop needs signals of one pointer type, so the focus store's and the dashboard store's
    // stand in separate lists. A new store value that the refresh reads needs its signal added
    // here, or the view stays behind until something else changes.
    for (const auto signal :
         {&ChartFocusStore::viewChanged, &ChartFocusStore::statsChanged, &ChartFocusStore::rangeChanged,
          &ChartFocusStore::loadingChanged, &ChartFocusStore::errorChanged, &ChartFocusStore::statsErrorChanged,
          &ChartFocusStore::tabChanged, &ChartFocusStore::workoutPageOpenChanged,
          &ChartFocusStore::workoutPageFailedChanged, &ChartFocusStore::workoutDetailChanged,
          &ChartFocusStore::pickedWorkoutChanged, &ChartFocusStore::sportTabChanged,
          &ChartFocusStore::sportCalendarChanged, &ChartFocusStore::sportCalendarFailedChanged})
        connect(&m_focus, signal, this, &ChartFocusContent::scheduleRefresh);
    for (const auto signal :
         {&DashboardStore::viewChanged, &DashboardStore::tabChoicesChanged, &DashboardStore::selectedDayChanged,
          &DashboardStore::briefPresentationChanged, &DashboardStore::messagesTableChanged})
        connect(&m_store, signal, this, &ChartFocusContent::scheduleRefresh);
    // The first refresh runs at once, so the widget is filled when the constructor returns.
    refresh();
}

ChartFocusContent::~ChartFocusContent()
{
    // The column outlives this body; its reports must not reach what is being torn down.
    if (m_chartColumn)
        m_chartColumn->disconnectOwner();
}

// Derived values.

std::optional<DodiZavudiKit::ChartView> ChartFocusContent::chartModel() const
{
    // The dashboard's current chart goes first; the card given at construction stands in when
    // there is none.
    if (auto chart = m_store.chart(m_section))
        return chart;
    if (m_card)
        return m_card->chart;
    return std::nullopt;
}

bool ChartFocusContent::isWorkout() const
{
    const auto& view = m_focus.view();
    // The section alone is enough, so a workout is known as such before its view has loaded.
    return (view && view->workouts) || m_section == ChartSectionID::workoutChart;
}

std::optional<ChartTab> ChartFocusContent::headTab() const
{
    const auto& view = m_focus.view();
    // A workout passes over the focus view's tab even when there is one, and takes the dashboard's
    // selected tab or the card's default.
    if (!isWorkout() && view)
        return view->tab;
    if (auto tab = m_store.selectedTab(m_section))
        return tab;
    if (m_card)
        return m_card->chart.tab(std::nullopt);
    return std::nullopt;
}

std::optional<QList<DodiZavudiKit::ChartFooterItem>> ChartFocusContent::footer() const
{
    const auto& view = m_focus.view();
    // A plain chart has no footer until its view is there, while a workout can already take one
    // from the fallback tabs of headTab().
    if (!isWorkout())
        return view ? std::optional(view->tab.footer) : std::nullopt;
    if (auto tab = headTab())
        return tab->footer;
    return std::nullopt;
}

QString ChartFocusContent::title() const
{
    if (const auto& view = m_focus.view())
        return view->title;
    return m_card ? m_card->title : QString();
}

std::optional<DodiZavudiKit::SportFocusView> ChartFocusContent::sportFocus() const
{
    const auto& view = m_focus.view();
    // Empty tabs count as no sport focus, so callers can test for presence alone and don't build a
    // bar without entries.
    if (view && view->sport && !view->sport->tabs.isEmpty())
        return view->sport;
    return std::nullopt;
}

QString ChartFocusContent::symbol() const
{
    const auto chart = chartModel();
    if (!chart)
        return QStringLiteral("waveform.path.ecg");
    switch (chart->icon) {
    case ChartIcon::moon:
        return QStringLiteral("moon");
    case ChartIcon::steps:
        return QStringLiteral("figure.walk");
    case ChartIcon::flame:
        return QStringLiteral("flame");
    case ChartIcon::body:
        return QStringLiteral("figure.stand");
    // Leaves the switch to share the symbol used when there is no chart.
    case ChartIcon::pulse:
        break;
    }
    return QStringLiteral("waveform.path.ecg");
}

ChartFocusContent::Shown ChartFocusContent::shown() const
{
    // Without a view an error shows nothing here, because the error line above already speaks.
    // With a view the error is not asked about, so the content stays visible below the error line.
    if (!m_focus.view())
        return m_focus.error() ? Shown::nothing : Shown::loading;
    if (isWorkout())
        return m_focus.workoutPageOpen() ? Shown::workoutPage : Shown::workoutPanel;
    return Shown::chartBlock;
}

FocusChartColumn* ChartFocusContent::chartColumn() const
{
    // The column belongs either to the chart block or to the workout panel. Null while neither is
    // shown, so callers have to check.
    if (m_chartColumn)
        return m_chartColumn;
    return m_workout ? m_workout->chart() : nullptr;
}

// Building.

void ChartFocusContent::buildHead(QVBoxLayout* column)
{
    auto* headRow = new QWidget;
    auto* row = new QHBoxLayout(headRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(wholePoints(Style::headSpacing));
    // The stretch goes to the header, which pushes the close button to the far edge.
    row->addWidget(m_header.box(), 1, Qt::AlignVCenter);
    if (m_onClose) {
        auto* close =
            new DashboardIconButton(QString(QChar(0x00D7)), m_store.text(QStringLiteral("health.focus.close")),
                                                                         std::nullopt, [this] { m_onClose(); });
        row->addWidget(close, 0, Qt::AlignVCenter);
    }
    column->addWidget(headRow);
    // Starts empty; refreshHead fills it and decides whether it shows. A pick starts a task on the
    // focus store, and the redraw follows from the store's signals.
    m_tabs = new ChartTabBar(QList<ChartTabBar::Item>{}, std::nullopt,
                             [this](const QString& id) { BramwickUI::startTask(m_focus.selectTab(id)); });
    m_tabsBox = paddedBox(m_tabs, wholePoints(Style::tabsTop));
    column->addWidget(m_tabsBox);
    m_sportRow.box()->layout()->setContentsMargins(0, wholePoints(Style::tabsTop), 0, 0);
    column->addWidget(m_sportRow.box());
}

void ChartFocusContent::buildBody(QVBoxLayout* column)
{
    // Takes no height and draws nothing: it marks where the body begins and can be found by its
    // object name.
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("chartFocusTop"));
    top->setFixedHeight(0);
    column->addWidget(top);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, wholePoints(Style::bodyTop), 0, 0);
    stack->setSpacing(wholePoints(Style::bodySpacing));
    // The error line is built once and stays above the state's content, so an error can appear
    // without replacing what is shown.
    m_errorLine = new QWidget;
    auto* errorRow = new QHBoxLayout(m_errorLine);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(wholePoints(Style::errorSpacing));
    m_errorText = new DashboardText(QString(), Style::errorSize, QFont::Normal, &DashboardPalette::danger);
    m_errorText->setWordWrap(true);
    m_errorText->setSelectable(true);
    errorRow->addWidget(m_errorText, 0, Qt::AlignTop);
    m_retry = new DashboardButton(ButtonLabel::of(m_store.text(QStringLiteral("macos.action.retry"))),
                                                  LinkTextButtonStyle{&DashboardPalette::danger}, [this] { retry(); });
    // The ring carries the retry action as well as the button does.
    m_retry->setFocusRing(DashboardFocusRing{
        Shape::rounded(Style::retryRingRadius), DashboardFocusRingStyle::cursor, [this] { retry(); }, {}});
    errorRow->addWidget(m_retry, 0, Qt::AlignTop);
    errorRow->addStretch(1);
    announcesStatus(m_errorLine, QString());
    stack->addWidget(m_errorLine);
    stack->addWidget(m_state.box());
    column->addWidget(content);

    m_footer = new ChartFooter({});
    m_footerBox = paddedBox(m_footer, wholePoints(Style::footerTop));
    column->addWidget(m_footerBox);
    m_keysHint = new DashboardText(QString(), Style::keysHintSize, QFont::Normal, &DashboardPalette::muted);
    m_keysHint->setWordWrap(true);
    // The padding box is not kept in a member: refreshBody reaches it as the hint's parent widget,
    // so another level of wrapping would leave the outer padding visible.
    column->addWidget(paddedBox(m_keysHint, wholePoints(Style::keysHintTop)));
}

// Updating.

void ChartFocusContent::scheduleRefresh()
{
    // Signals that arrive while a refresh is booked are covered by it: a load that changes view,
    // stats and loading in one go leads to a single pass.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // The zero timer waits for the event loop, so widgets are not replaced inside the signal or
    // click that caused the change. With this as context the call is dropped if the widget goes
    // first.
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void ChartFocusContent::refresh()
{
    // Cleared before the work, so a signal raised during the refresh books another pass instead of
    // being lost.
    m_refreshPending = false;
    if (m_part != Part::body)
        refreshHead();
    if (m_part != Part::head)
        refreshBody();
}

void ChartFocusContent::refreshHead()
{
    const std::optional<ChartTab> tab = headTab();
    std::optional<DodiZavudiKit::DashboardKPI::Help> help = tab ? tab->help : std::nullopt;
    std::optional<QString> meta = tab ? tab->meta : std::nullopt;
    // The key lists what the header shows. The help label is not in it, as it is derived from the
    // help's title when the header is built.
    m_header.show({symbol(), title(), meta, help}, [&]() -> QWidget* {
        std::optional<QString> helpLabel;
        if (help)
            helpLabel = m_store.text(QStringLiteral("health.metric.explain"), {{QStringLiteral("title"), help->title}});
        return new SectionCardHeader({symbol(), title(), meta, help, helpLabel}, Style::titleSize);
    });

    const auto& view = m_focus.view();
    // A single tab offers no choice, so the bar needs at least two.
    const bool showsTabs = view && view->tabs.size() >= 2;
    if (showsTabs) {
        QList<ChartTabBar::Item> items;
        for (const auto& choice : view->tabs)
            items.append({choice.id, choice.label});
        m_tabs->setItems(items, m_focus.tab());
    }
    m_tabsBox->setVisible(showsTabs);

    const std::optional<DodiZavudiKit::SportFocusView> sport = sportFocus();
    // An open page counts for workouts alone; on another chart the flag brings no back button.
    const bool pageOpen = isWorkout() && m_focus.workoutPageOpen();
    // The row is wanted for the sport tabs, the back button or both, and is cleared when there is
    // neither.
    if (isWorkout() && (sport || pageOpen)) {
        m_sportRow.show({sport, m_focus.sportTab(), pageOpen}, [&] {
            auto* row = new QWidget;
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(wholePoints(Style::headSpacing));
            if (sport) {
                QList<ChartTabBar::Item> items;
                for (const auto& entry : sport->tabs)
                    items.append({entry.id, entry.label});
                // The bar takes the row's width, so its capsules wrap only when the row is full.
                layout->addWidget(
                    FocusWorkoutViews::sportTabBar(items, m_focus.sportTab(), sport->tabsLabel,
                                                   [this](const QString& id) { m_focus.selectSportTab(id); }),
                    1, Qt::AlignVCenter);
            } else {
                // Without tabs the stretch holds the back button at the far edge, where it stands
                // beside the tabs too.
                layout->addStretch(1);
            }
            if (pageOpen)
                layout->addWidget(makeBackButton(), 0, Qt::AlignVCenter);
            return row;
        });
    } else {
        m_sportRow.clear();
    }
}

QWidget* ChartFocusContent::makeBackButton()
{
    auto* back = new DashboardButton(
        ButtonLabel::of(QStringLiteral("\u2039 ") + m_store.text(QStringLiteral("health.workouts.back"))),
                        OutlineButtonStyle{}, [this] { m_focus.closeWorkoutPage(); });
    back->setPointingHand(true);
    back->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
    // The accessible name leaves out the arrow mark in front of the visible text.
    back->setAccessibleName(m_store.text(QStringLiteral("health.workouts.back")));
    return back;
}

void ChartFocusContent::retry() { BramwickUI::startTask(m_focus.reload()); }

void ChartFocusContent::chartFocusChanged(bool focused)
{
    if (m_chartFocused)
        m_chartFocused(focused);
}

// Updates the error line, then the content for the current state, then footer and hint. The
// content comes in two steps: the builder makes the frame for a new state, and the calls after it
// fill the frame.
void ChartFocusContent::refreshBody()
{
    const auto& view = m_focus.view();
    const std::optional<QString>& error = m_focus.error();
    m_errorText->setText(error.value_or(QString()));
    m_errorLine->setVisible(error.has_value());
    // While a load runs the button is off, so it cannot start a second one.
    m_retry->setControlEnabled(!m_focus.loading());
    m_retry->setPointingHand(!m_focus.loading());
    announcesStatus(m_errorLine, error.value_or(QString()));

    const Shown state = shown();
    m_state.show(state, [&]() -> QWidget* {
        // These members refer to the content of the previous state and are dropped before the new
        // content is made. States that don't set them leave them empty, which is what
        // chartColumn() relies on to return null.
        m_toolsSlot.reset();
        m_chartColumn = nullptr;
        m_workout.reset();
        m_pageSlot.reset();
        switch (state) {
        case Shown::loading:
            return new DashboardText(m_store.text(QStringLiteral("health.loading")), Style::loadingSize, QFont::Normal,
                                                  &DashboardPalette::muted);
        case Shown::nothing:
            // No widget at all, which is why the dimming below first asks whether there is one.
            return nullptr;
        case Shown::chartBlock:
            return makeChartBlock();
        case Shown::workoutPanel:
            return makeWorkoutPanel();
        case Shown::workoutPage:
            return makeWorkoutPage();
        }
        return nullptr;
    });
    // The pointers used here are set by the builder for the same state, so this has to come after
    // the show() above.
    if (state == Shown::chartBlock)
        refreshChartBlock();
    else if (state == Shown::workoutPanel)
        refreshWorkoutPanel();
    else if (state == Shown::workoutPage)
        m_pageSlot->show({m_focus.pageDetail(), m_focus.workoutPageFailed()}, [this] {
            return FocusWorkoutViews::workoutPageContent(
                m_focus.pageDetail(), m_focus.workoutPageFailed(),
                [this](const QString& key) { return m_store.text(key); },
                [focus = QPointer(&m_focus)] {
                    if (focus)
                        BramwickUI::startTask(focus->retryWorkoutPage());
                });
        });
    // While loading, the old chart or panel stays visible but dimmed and ignores the pointer. Both
    // are set from the same flag in each pass, so the pass after loading lifts them again.
    if (QWidget* shownPart = m_state.widget(); shownPart && state != Shown::workoutPage) {
        const bool dim = m_focus.loading() && (state == Shown::chartBlock || state == Shown::workoutPanel);
        setDimmed(shownPart, dim);
        shownPart->setAttribute(Qt::WA_TransparentForMouseEvents, dim);
    }

    const std::optional<QList<DodiZavudiKit::ChartFooterItem>> items = footer();
    // The footer needs a view, at least one item and no open workout page.
    const bool showsFooter = view && state != Shown::workoutPage && items && !items->isEmpty();
    if (showsFooter)
        m_footer->setItems(*items);
    m_footerBox->setVisible(showsFooter);
    m_keysHint->setText(view ? view->keysHint : QString());
    m_keysHint->parentWidget()->setVisible(view.has_value());
}

QWidget* ChartFocusContent::makeChartBlock()
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The tools sit in a slot of their own, so they can be replaced without touching the chart
    // below.
    m_toolsSlot = std::make_unique<KeyedSlot<ChartFocusView::Tools>>(new QWidget);
    m_toolsSlot->box()->layout()->setContentsMargins(0, 0, 0, wholePoints(Style::toolsBottom));
    column->addWidget(m_toolsSlot->box());
    // The true lets a day be picked in this chart, which goes to the dashboard store's
    // selectFocusDay.
    m_chartColumn = new FocusChartColumn(m_store, true, [this](bool focused) { chartFocusChanged(focused); });
    column->addWidget(m_chartColumn);
    return block;
}

void ChartFocusContent::refreshChartBlock()
{
    // Needs a view: shown() gives chartBlock only when there is one, and no other state leads
    // here.
    const ChartFocusView& view = *m_focus.view();
    if (FocusTools::isEmpty(view.tools)) {
        m_toolsSlot->clear();
    } else {
        m_toolsSlot->show(view.tools, [&] {
            // The actions copy this guarded pointer, so a tool used after the focus store is gone
            // does nothing.
            QPointer<ChartFocusStore> focus(&m_focus);
            FocusTools::Actions actions;
            actions.selectMode = [focus](DodiZavudiKit::ChartFocusMode mode) {
                if (focus)
                    BramwickUI::startTask(focus->setMode(mode));
            };
            actions.selectSmoothing = [focus](qint64 window) {
                if (focus)
                    BramwickUI::startTask(focus->setSmoothing(window));
            };
            actions.toggleBaseline = [focus] {
                if (focus)
                    BramwickUI::startTask(focus->toggleBaseline());
            };
            return new FocusTools(view.tools, std::move(actions));
        });
    }
    m_chartColumn->refresh(view.tab, view.zoomable, title());
}

QWidget* ChartFocusContent::makeWorkoutPage()
{
    // Makes just the empty slot; refreshBody fills it with the page's detail or its failure, which
    // together form the key.
    m_pageSlot =
        std::make_unique<KeyedSlot<std::tuple<std::optional<DodiZavudiKit::WorkoutSummaryView>, bool>>>(new QWidget);
    return m_pageSlot->box();
}

void ChartFocusContent::pickHeatDay(const QString& day) { BramwickUI::startTask(pickHeatDay(QPointer(&m_store), day)); }

// Takes the store as a guarded pointer and the day by value, because a coroutine outlives its
// caller's arguments once it suspends. It uses no member of the widget, so closing the view in the
// meantime does not break it.
QCoro::Task<> ChartFocusContent::pickHeatDay(QPointer<DashboardStore> store, QString day)
{
    if (!store)
        co_return;
    const bool taken = co_await store->focus().pickWorkoutDay(day);
    // The dashboard store owns the focus store: one check covers both.
    if (taken || !store)
        co_return;
    // Reached when the focus store did not take the day; the dashboard store then selects it as a
    // pick in the chart would.
    co_await store->selectFocusDay(day, std::nullopt, std::nullopt);
}

} // namespace DodiZavudiUI

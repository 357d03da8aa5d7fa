/*
 * Shows one chart section and keeps it in step with the store. The constructor builds the lasting
 * widgets and connects the store's signals to refresh(), which resolves the current tab once and
 * passes it to the header, tabs, body, legend, strip and footer. Clicks on tabs, days and the
 * expand button go to the store instead of changing the widgets directly. Two parts are replaced
 * rather than updated: the frame, when its fill changes, and the body, unless a series chart can
 * take the new values.
 */
#include "DodiZavudiUI/Dashboard/Cards/ChartCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Chart/ChartFocusStore.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/ChartLegend.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"
#include "DodiZavudiUI/Dashboard/Notices/SectionCardHeader.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::ChartTab;

namespace {

using Style = ChartCardStyle;
using BramwickUI::wholePoints;

// The focus accent: a bar along the leading edge, clipped to the card's rounded rectangle.
class FocusAccent : public QWidget {
public:
    // The colour is a callback asked on each paint, so a new tone or palette needs just a repaint.
    explicit FocusAccent(std::function<QColor()> color, QWidget* parent) : QWidget(parent), m_color(std::move(color))
    {
        // The accent lies over the whole card, so without this it would take the clicks meant for
        // the content below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath bar;
        bar.addRect(QRectF(0, 0, Style::accentWidth, height()));
        // Cutting the card's rounded shape with a bar 3 wide leaves a strip whose outer corners
        // follow the radius of 12.
        painter.fillPath(BramwickUI::Shape::rounded(Style::accentRadius).path(rect()).intersected(bar), m_color());
    }

private:
    std::function<QColor()> m_color;
};

QWidget* padded(QWidget* widget, int top)
{
    widget->setContentsMargins(0, top, 0, 0);
    return widget;
}

} // namespace

// m_lastOpen starts with the store's present state, so the first openChanged is compared with what
// was really open before it.
ChartCard::ChartCard(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::ChartSection section, QWidget* parent)
    : QWidget(parent), m_store(store), m_section(std::move(section)), m_lastOpen(store.focus().open())
{
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto* headerRow = new QWidget;
    m_headerRow = new QHBoxLayout(headerRow);
    m_headerRow->setContentsMargins(0, 0, 0, 0);
    m_headerRow->setSpacing(wholePoints(Style::headerSpacing));
    m_expand =
        new DashboardIconButton(QString(QChar(0x2922)), QString(), m_expandFocusRequest, [this] { openFocus(); });
    // The expand button is alone in the row for now. showHeader() inserts the header before it at
    // index 0.
    m_headerRow->addWidget(m_expand, 0, Qt::AlignVCenter);
    m_column->addWidget(headerRow);

    // Built empty; refresh() fills in the items. The callback reads m_section.id when a tab is
    // clicked, so it follows a later setSection().
    m_tabs = new ChartTabBar(QList<ChartTabBar::Item>{}, std::nullopt,
                             [this](const QString& id) { m_store.selectTab(id, m_section.id); });
    m_column->addWidget(padded(m_tabs, wholePoints(Style::tabsTop)));

    auto* area = new QWidget;
    auto* areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, wholePoints(Style::areaTop), 0, 0);
    areaColumn->setSpacing(0);
    // The body has a slot of its own, so it can be replaced without disturbing the order of the
    // legend and strip below it.
    auto* slot = new QWidget;
    m_bodySlot = new QVBoxLayout(slot);
    m_bodySlot->setContentsMargins(0, 0, 0, 0);
    m_bodySlot->setSpacing(0);
    areaColumn->addWidget(slot);
    m_legend = new ChartLegend(QList<DodiZavudiKit::ChartLegendItem>{}, std::nullopt);
    areaColumn->addWidget(m_legend);
    m_strip = new WeekdayStrip({});
    areaColumn->addWidget(padded(m_strip, wholePoints(Style::stripTop)));
    m_column->addWidget(area);

    m_footer = new ChartFooter({});
    m_column->addWidget(padded(m_footer, wholePoints(Style::footerTop)));

    // Belongs to no layout: resizeEvent() gives it the card's size and refresh() brings it above
    // the frame.
    m_accent = new FocusAccent([this] { return accentColor(); }, this);

    const auto refresh = [this] { this->refresh(); };
    connect(&m_store, &DodiZavudiKit::DashboardStore::tabChoicesChanged, this, refresh);
    connect(&m_store, &DodiZavudiKit::DashboardStore::selectedDayChanged, this, refresh);
    connect(&m_store, &DodiZavudiKit::DashboardStore::briefPresentationChanged, this, refresh);
    connect(&m_store, &DodiZavudiKit::DashboardStore::focusedSectionChanged, this, refresh);
    connect(&m_store, &DodiZavudiKit::DashboardStore::messagesTableChanged, this, refresh);
    // Opening or closing the focus view does not redraw the card; it just decides whether the
    // expand button gets the keyboard focus back.
    connect(&m_store.focus(), &DodiZavudiKit::ChartFocusStore::openChanged, this, [this] { focusOpenChanged(); });
    // Must come last, because refresh() uses the widgets created above without null checks.
    refresh();
}

bool ChartCard::event(QEvent* event)
{
    // The series chart height comes from the page once the card is placed on it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        // Dropping the previous connection first keeps repeated shows from stacking up handlers.
        // The environment is looked up again since a new parent may lead to another one.
        QObject::disconnect(m_environmentWatch);
        m_environmentWatch =
            connect(&Environment::of(this), &Environment::valueChanged, this, [this](const QByteArray& name) {
                if (name == DashboardKeys::seriesChartHeight.name || name == DashboardKeys::dashboardPalette.name)
                    refresh();
            });
        // Refreshes at once as well, because the values may already differ from those read in the
        // constructor, and no change signal would announce that.
        refresh();
    }
    return QWidget::event(event);
}

void ChartCard::setSection(DodiZavudiKit::ChartSection section)
{
    if (section == m_section)
        return;
    m_section = std::move(section);
    refresh();
}

// The store's choice comes first, then the tab the chart gives when no id is asked for. The result
// is empty when the chart gives none, and callers then hide what depends on a tab.
std::optional<ChartTab> ChartCard::currentTab() const
{
    if (std::optional<ChartTab> tab = m_store.selectedTab(m_section.id))
        return tab;
    return m_section.chart.tab(std::nullopt);
}

QColor ChartCard::accentColor() const { return coreColor(m_section.chart.tone, paletteOf(this).muted); }

void ChartCard::refresh()
{
    const std::optional<ChartTab> tab = currentTab();
    rebuildFrame();
    showHeader(tab);

    m_expand->setVisible(tab.has_value());
    m_expand->setAccessibleName(m_store.text(QStringLiteral("health.focus.open")));
    m_expand->setToolTip(m_expand->accessibleName());

    m_tabs->setVisible(m_section.chart.showsTabBar());
    m_tabs->setItems(
        [&] {
            QList<ChartTabBar::Item> items;
            for (const ChartTab& each : m_section.chart.tabs)
                items.append({each.id, each.label});
            return items;
        }(),
        tab ? std::optional(tab->id) : std::nullopt);

    rebuildBody(tab);

    if (tab)
        m_legend->setContent(
            [&] {
                QList<ChartLegend::Entry> entries;
                for (const auto& item : tab->legend)
                    entries.append({item.name, item.color, item.kind});
                return entries;
            }(),
            tab->legendNote);
    else
        m_legend->setContent({}, std::nullopt);

    // A strip on the tab replaces the chart's own. An empty strip on the tab still counts as set:
    // it hides the strip and does not fall back to the chart's.
    const std::optional<QList<DodiZavudiKit::ChartWeekdayCell>> strip =
        tab && tab->weekdayStrip ? tab->weekdayStrip : m_section.chart.weekdayStrip;
    const bool showsStrip = tab && strip && !strip->isEmpty();
    m_strip->setCells(showsStrip ? *strip : QList<DodiZavudiKit::ChartWeekdayCell>{});
    m_strip->setVisible(showsStrip);

    const bool showsFooter = tab && !tab->footer.isEmpty();
    m_footer->setItems(showsFooter ? tab->footer : QList<DodiZavudiKit::ChartFooterItem>{});
    m_footer->setVisible(showsFooter);

    m_accent->setVisible(m_store.isFocused(m_section.id));
    // rebuildFrame() may have just created a new frame, which stacks above its older siblings, so
    // the accent has to be raised again.
    m_accent->raise();
    m_accent->QWidget::update();
}

void ChartCard::rebuildFrame()
{
    const std::optional<QColor> fill =
        m_store.isFocused(m_section.id) ? std::optional(paletteOf(this).ink(Style::focusedTint)) : std::nullopt;
    // The fill is empty while unfocused and a tint while focused. The check for m_frame matters on
    // the first call, when both fills are empty and would compare equal although no frame exists
    // yet.
    if (m_frame && m_frameFill == fill)
        return;
    m_frameFill = fill;
    // The frame's fill is fixed when it is built: move the content to a new frame.
    m_content->setParent(this);
    // The content has to be out of the frame by now, since deleting a widget deletes its children
    // too. On the first call this deletes null, which does nothing.
    delete m_frame;
    m_frame = dashboardCard(m_content, Style::cardTop, Style::cardSide, Style::cardBottom, fill, this);
    m_outer->addWidget(m_frame);
    // Changing a widget's parent hides it, so the content must be shown again explicitly.
    m_content->show();
}

void ChartCard::showHeader(const std::optional<ChartTab>& tab)
{
    std::optional<QString> helpLabel;
    if (tab && tab->help)
        helpLabel =
            m_store.text(QStringLiteral("health.metric.explain"), {{QStringLiteral("title"), tab->help->title}});
    SectionCardHeader::Content content{DashboardSymbol::chart(DodiZavudiKit::rawValue(m_section.chart.icon)),
                                       m_section.title, tab ? tab->meta : std::nullopt, tab ? tab->help : std::nullopt,
                                       helpLabel};
    // An existing header takes the new content in place. It is created once, on the first refresh.
    if (m_header) {
        m_header->setContent(std::move(content));
        return;
    }
    m_header = new SectionCardHeader(std::move(content), Style::titleSize, m_content);
    m_headerRow->insertWidget(0, m_header, 1);
}

void ChartCard::rebuildBody(const std::optional<ChartTab>& tab)
{
    const double height = Environment::of(this).value(DashboardKeys::seriesChartHeight);
    const std::optional<QString> marked = m_store.markedDay();
    // m_series is set while the current body is a series chart. If the section still wants one,
    // the chart is updated in place; a heat map or a missing tab goes on to the rebuild below.
    if (m_series && tab && !m_section.chart.heatmap) {
        m_series->setTab(*tab);
        m_series->setHeight(height);
        m_series->setSelectedDay(marked);
        m_series->setAccessibleName(m_section.title);
        return;
    }
    auto from = std::make_tuple(tab, marked, height);
    // Without a body this check does not apply, so a card that had nothing to show tries again on
    // each refresh.
    if (m_body && m_bodyFrom == from)
        return;
    m_bodyFrom = std::move(from);
    if (m_body) {
        m_bodySlot->removeWidget(m_body);
        // Taken out of the layout at once but destroyed later, so a handler still running inside
        // the old body can return first. Both pointers are cleared because they may name the same
        // widget.
        m_body->deleteLater();
        m_body = nullptr;
        m_series = nullptr;
    }
    if (m_section.chart.heatmap) {
        m_body = heatmapBody(tab);
    } else if (tab) {
        SeriesChartOptions options;
        options.selectedDay = marked;
        options.height = height;
        options.title = m_section.title;
        options.onSelectDay = [this](const QString& day) { selectDay(day); };
        m_body = m_series = new SeriesChart(*tab, std::move(options));
        // A series chart is updated without touching this record, so it would go stale. Left in
        // place, it could match after a switch to a heat map with the same tab, day and height,
        // and the old series chart would stay.
        m_bodyFrom.reset();
    }
    if (m_body)
        m_bodySlot->addWidget(m_body);
}

QWidget* ChartCard::heatmapBody(const std::optional<ChartTab>& tab)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const DodiZavudiKit::HeatmapView& heatmap = *m_section.chart.heatmap;
    // Having no tab and having a tab unknown to the heat map both end in constEnd(), so both show
    // the note for empty days.
    const auto entry = tab ? heatmap.tabs.constFind(tab->id) : heatmap.tabs.constEnd();
    if (entry != heatmap.tabs.constEnd() && !entry->weeks.isEmpty()) {
        auto* grid = new WorkoutHeatmap(heatmap, entry->weeks, m_store.markedDay(),
                                        [this](const QString& day) { selectDay(day); });
        grid->setAccessibleName(m_section.title);
        column->addWidget(grid);
    } else {
        column->addWidget(new EmptyNote(m_store.text(QStringLiteral("health.chart.emptyDays")), Style::emptyNoteSize));
    }
    // The type bars depend on the tab alone and can appear below the note as well as below the
    // grid.
    if (tab && tab->typeBars && !tab->typeBars->isEmpty())
        column->addWidget(new TypeBars(*tab->typeBars));
    return body;
}

void ChartCard::selectDay(const QString& day) { BramwickUI::startTask(m_store.selectChartDay(day, m_section.id)); }

void ChartCard::openFocus()
{
    // The workout section opens the training home instead of the chart focus, and does so even
    // without a current tab.
    if (m_section.id == ChartSectionID::workoutChart) {
        BramwickUI::startTask(m_store.openTraining(DodiZavudiKit::TrainingLevel::home()));
        return;
    }
    const std::optional<ChartTab> tab = currentTab();
    if (!tab)
        return;
    BramwickUI::startTask(m_store.focus().open(m_section.id, tab->id));
}

void ChartCard::focusOpenChanged()
{
    const std::optional<ChartSectionID> now = m_store.focus().open();
    // The exchange comes before the early return, so m_lastOpen stays current for the changes this
    // card does not react to.
    const std::optional<ChartSectionID> before = std::exchange(m_lastOpen, now);
    // Goes on just when this card's section was open and nothing is open now. Moving straight from
    // this section to another one leaves the focus alone.
    if (before != m_section.id || now || !expandable() || !m_store.focus().returnsFocusOnClose())
        return;
    // Counting up makes each request differ from the last: the first close sends 1, the next 2. A
    // repeated value could not be told from the old request.
    m_expandFocusRequest = m_expandFocusRequest.value_or(0) + 1;
    m_expand->setFocusRequest(m_expandFocusRequest);
}

void ChartCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_accent->setGeometry(rect());
}

} // namespace DodiZavudiUI

/*
 * Draws one workout's route and turns drags, slider moves and tab choices into a single state of
 * metric, ratio and workout. These inputs meet in setState, which stores the new state, refreshes
 * the child widgets from it and then reports a moved marker through the signals. The box forwards
 * its mouse events to dragTo and endDrag, and the drawing layer above the map picture calls back
 * into paintRoute. Positions stay in route units and are multiplied by the box's current scale for
 * drawing, so a resize leaves the state alone. The picture has its own path: view, box width,
 * colour scheme and stored switches go into a plan that refreshPlan hands to the background.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutRouteMap.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/KitAccessible.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Resolve.h"
#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteMapBackground.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteSlider.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteTip.h"
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::RouteGeometry;
using DodiZavudiKit::RouteMapSetting;
using DodiZavudiKit::RouteMapState;
using DodiZavudiKit::WorkoutRouteView;

namespace {

// Shared by the box's fill and the clip in paintRoute, so the route is cut at the same rounded
// corners as the colour beneath it.
QPainterPath boxShape(const QRectF& rect)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, WorkoutRouteMap::cornerRadius, WorkoutRouteMap::cornerRadius);
    return shape;
}

} // namespace

// The map box: the route colour under the map picture, as wide as offered and 640:280 high. It takes
// the pointer on its whole rectangle for the map drag and is one image for assistive technology.
class RouteMapBox : public QWidget, public BramwickUI::KitAccessible {
public:
    explicit RouteMapBox(WorkoutRouteMap* map) : QWidget(map), m_map(map)
    {
        // Not fixed: a fixed policy would hold the box at its size hint instead of its height for the width.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setCursor(Qt::OpenHandCursor);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Keeps the proportions of the route's own view: at 640 by 280 route units, a width of 320
        // gives 320 * 280 / 640 = 140.
        return qRound(width * RouteGeometry::viewSize.height() / RouteGeometry::viewSize.width());
    }
    QSize sizeHint() const override
    {
        const int width = BramwickUI::wholePoints(WorkoutRouteMap::idealWidth);
        return {width, heightForWidth(width)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(boxShape(QRectF(rect())), paletteOf(this).route);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        // The box has no layout, so its layers, the map picture and the route drawing, are
        // stretched over it here. The plan depends on the box's width and is therefore made again
        // on each resize.
        for (QObject* child : children())
            if (auto* layer = qobject_cast<QWidget*>(child))
                layer->setGeometry(rect());
        m_map->refreshPlan();
        QWidget::resizeEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_map->dragTo(event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // For a move event Qt reports no button in button(), so the buttons still held down are
        // tested instead.
        if (event->buttons() & Qt::LeftButton)
            m_map->dragTo(event->position());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_map->endDrag();
    }

private:
    WorkoutRouteMap* m_map;
};

// The route, its marker and the readout tip over the map picture; takes no pointer and is part of the
// box's image for assistive technology.
class RouteDrawing : public QWidget, public BramwickUI::KitAccessible {
public:
    explicit RouteDrawing(WorkoutRouteMap* map, QWidget* box) : QWidget(box), m_map(map)
    {
        // The drawing covers the whole box; without this attribute it would receive the presses
        // and moves meant for the map drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_map->paintRoute(painter, paletteOf(this));
    }

private:
    WorkoutRouteMap* m_map;
};

// The initializers follow the members' declaration order, and some depend on it: the box must
// exist before its two layers, and the drawing is created after the background so that it stacks
// above the picture.
WorkoutRouteMap::WorkoutRouteMap(const WorkoutRouteView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_state{view.defaultMetric, 0, {}}, m_tabs(new ChartTabBar(
                                                                             QList<ChartTabBar::Item>{}, std::nullopt,
                                                                             [this](const QString& id) {
                                                                                 // Only the metric of the copy changes, so setState
                                                                                 // refreshes the colours and the note but emits no
                                                                                 // move signal.
                                                                                 RouteMapState next = m_state;
                                                                                 next.metric = id;
                                                                                 setState(next);
                                                                             },
                                                                             this)),
      m_box(new RouteMapBox(this)), m_background(new RouteMapBackground(std::nullopt, std::nullopt, m_box)),
      m_drawing(new RouteDrawing(this, m_box)),
      m_start(new DashboardText(QString(), labelSize, QFont::Normal, &DashboardPalette::muted, this)),
      m_slider(new RouteSlider(this)),
      m_end(new DashboardText(QString(), labelSize, QFont::Normal, &DashboardPalette::muted, this)),
      m_note(new EmptyNote(QString(), noteSize, this)),
      m_noteGap(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed))
{
    m_background->setCornerRadius(cornerRadius);
    // The labels keep their own width, and the slider, added with stretch 1, takes the rest of the
    // row.
    for (DashboardText* label : {m_start, m_end})
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, BramwickUI::wholePoints(topSpace), 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    column->addSpacing(BramwickUI::wholePoints(rowGap));
    column->addWidget(m_box);
    column->addSpacing(BramwickUI::wholePoints(rowGap));
    auto* row = new QHBoxLayout;
    row->setSpacing(BramwickUI::wholePoints(rowGap));
    row->addWidget(m_start, 0, Qt::AlignVCenter);
    row->addWidget(m_slider, 1, Qt::AlignVCenter);
    row->addWidget(m_end, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(m_note);
    column->addItem(m_noteGap);
    // Height beyond what the rows need goes below them, never into the box.
    column->addStretch(1);

    connect(m_slider, &RouteSlider::ratioChanged, this, [this](double ratio) {
        RouteMapState next = m_state;
        next.ratio = ratio;
        setState(next);
    });
    Platform::Defaults& defaults = Platform::Defaults::standard();
    // The signal carries the key that changed, so it is compared first: only the two settings that
    // decide about the map picture lead to a new plan.
    connect(&defaults, &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == RouteMapSetting::key || key == DodiZavudiKit::OnlineConsent::key)
            readDefaults();
    });
    // The picture follows the colour scheme: the desktop's, or one a window above asks for.
    connect(&Platform::Appearance::shared(), &Platform::Appearance::darkChanged, this, &WorkoutRouteMap::refreshPlan);
    // The switches are read first, so the plan that refresh sets already follows them.
    readDefaults();
    refresh();
}

WorkoutRouteMap::~WorkoutRouteMap() = default;

void WorkoutRouteMap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times; the unique connection keeps these calls from piling up,
    // which Qt supports for member functions but not for lambdas. The plan refresh after it picks
    // up a scheme change from before the connection existed.
    connect(&BramwickUI::Environment::of(this), &BramwickUI::Environment::colorSchemeChanged, this,
            &WorkoutRouteMap::refreshPlan, Qt::UniqueConnection);
    refreshPlan();
}

void WorkoutRouteMap::setView(const WorkoutRouteView& view)
{
    if (view == m_view)
        return;
    m_view = view;
    // Makes the cached route layer outdated, so the next paint draws the segments again. An equal
    // view returns above and keeps the layer.
    ++m_viewGeneration;
    refresh();
}

void WorkoutRouteMap::setWorkout(const QString& workout)
{
    RouteMapState next = m_state;
    next.show(workout);
    setState(next);
}

void WorkoutRouteMap::setIsLast(bool isLast)
{
    m_isLast = isLast;
    refresh();
}

void WorkoutRouteMap::setState(const RouteMapState& next)
{
    const RouteMapState before = m_state;
    if (next == before)
        return;
    m_state = next;
    refresh();
    if (next.workout == before.workout && next.ratio != before.ratio) {
        Q_EMIT ratioChanged(next.ratio);
        Q_EMIT linkedXChanged(linkedX());
    }
}

void WorkoutRouteMap::readDefaults()
{
    const Platform::Defaults& defaults = Platform::Defaults::standard();
    m_mapEnabled = RouteMapSetting::isOn(defaults);
    // Without a stored answer the consent counts as not given.
    m_consentAnswered = defaults.boolean(DodiZavudiKit::OnlineConsent::key).value_or(false);
    refreshPlan();
}

void WorkoutRouteMap::refresh()
{
    // The metric really shown can differ from the one in m_state; tabs and note use it too, so
    // they match the colours that routeLayer draws.
    const QString shown = metric();
    QList<ChartTabBar::Item> items;
    for (const auto& item : m_view.metrics)
        items.append({item.id, item.label});
    m_tabs->setItems(items, shown);
    m_box->setAccessibleName(m_view.aria);
    m_start->setText(m_view.start);
    m_end->setText(m_view.end);
    m_slider->setName(m_view.position);
    m_slider->setRatio(m_state.ratio);
    const auto current = readout();
    m_slider->setSpoken(current ? std::optional(current->spokenPosition()) : std::nullopt);
    // The presence of an entry for the metric decides whether the note appears, not the text it
    // holds.
    const auto note = m_view.noPoints.constFind(shown);
    const bool hasNote = note != m_view.noPoints.constEnd();
    m_note->setPlainText(hasNote ? *note : QString());
    m_note->setVisible(hasNote);
    m_noteGap->changeSize(0, hasNote && m_isLast ? BramwickUI::wholePoints(noteGapIsLast) : 0, QSizePolicy::Minimum,
                          QSizePolicy::Fixed);
    // A spacer already in a layout takes its changed size only after the layout is invalidated.
    layout()->invalidate();
    m_background->setCredit(m_view.mapCredit);
    refreshPlan();
    m_drawing->update();
}

void WorkoutRouteMap::refreshPlan() { m_background->setPlan(mapPlan()); }

std::optional<DodiZavudiKit::RouteMapSnapshotPlan> WorkoutRouteMap::mapPlan() const
{
    const bool dark = BramwickTokens::prefersDark(BramwickUI::appearanceOf(this));
    return DodiZavudiKit::RouteMapSnapshotPlan::make(m_view, m_box->width(), dark, m_mapEnabled && m_consentAnswered);
}

std::optional<double> WorkoutRouteMap::linkedX() const { return RouteGeometry::seriesX(m_state.ratio, m_view); }

// The fallback does not touch the stored choice, so a metric missing from one view is shown again
// once a later view offers it.
QString WorkoutRouteMap::metric(const WorkoutRouteView& view, const QString& chosen)
{
    for (const auto& offered : view.metrics)
        if (offered.id == chosen)
            return chosen;
    return view.defaultMetric;
}

QString WorkoutRouteMap::metric() const { return metric(m_view, m_state.metric); }

double WorkoutRouteMap::lineWidth(const QString& metric)
{
    return metric == QStringLiteral("plain") ? plainWidth : metricWidth;
}

// There is one segment fewer than points: 4 points give 3 colours, and a single point gives none.
// A metric without colours yields an empty text list, so its segments all become muted; a list
// that is too short leaves just the remaining segments muted.
QList<QColor> WorkoutRouteMap::segmentColors(const WorkoutRouteView& view, const QString& metric, const QColor& muted)
{
    const QList<QString> texts = view.colors.value(metric);
    QList<QColor> colors;
    for (qsizetype i = 0; i + 1 < view.points.size(); ++i)
        colors.append(i < texts.size() ? coreColor(texts[i], muted) : muted);
    return colors;
}

double WorkoutRouteMap::scale() const { return m_box->width() / RouteGeometry::viewSize.width(); }

std::optional<QPointF> WorkoutRouteMap::marker() const
{
    if (m_view.points.isEmpty())
        return std::nullopt;
    const auto at = RouteGeometry::point(m_state.ratio, m_view.points, m_view.progress);
    // From route units to box coordinates: the point (320, 140) in a box 480 wide has scale 0.75
    // and lands at (240, 105).
    return QPointF(at.x, at.y) * scale();
}

std::optional<WorkoutRouteView::Readout> WorkoutRouteMap::readout() const
{
    const auto index = RouteGeometry::sampleIndex(m_state.ratio, m_view.progress);
    // The index is found in the progress list, while the readouts are a separate list that may be
    // shorter, so it is checked against that one as well.
    if (!index || *index < 0 || *index >= m_view.readouts.size())
        return std::nullopt;
    return m_view.readouts[*index];
}

// With the marker at (400, 100) and a tip of 80 by 40, the left edge is 400 + 10 = 410, or 400 -
// 10 - 80 = 310 when flipped; the top is 100 - 20 = 80 both times.
QRectF WorkoutRouteMap::tipRect(QPointF markerOnScreen, double markerRouteX, QSizeF tip)
{
    const double x = RouteGeometry::tipFlipsLeft(markerRouteX) ? markerOnScreen.x() - tipOffset - tip.width()
                                                               : markerOnScreen.x() + tipOffset;
    return {QPointF(x, markerOnScreen.y() - tip.height() / 2), tip};
}

std::optional<QRectF> WorkoutRouteMap::tipRect() const
{
    const auto current = readout();
    const auto at = marker();
    if (!(scale() > 0) || !current || !at)
        return std::nullopt;
    // marker() has already applied the scale; dividing it out again gives the route x that the
    // flip test needs. The check above keeps this from dividing by zero.
    return tipRect(*at, at->x() / scale(), RouteTip{*current}.size());
}

void WorkoutRouteMap::dragTo(QPointF at)
{
    // Press and move both come here, so the flag limits the cursor change to once per drag. It
    // stands before the checks below, so the hand closes even on a route too short to follow.
    if (!m_dragging) {
        m_dragging = true;
        m_box->setCursor(Qt::ClosedHandCursor);
    }
    const double s = scale();
    if (!(s > 0) || m_view.points.size() < 2)
        return;
    // The pointer goes back to route units before the ratio is looked up: at scale 0.5, (100, 60)
    // becomes (200, 120).
    RouteMapState next = m_state;
    next.ratio = RouteGeometry::ratio({at.x() / s, at.y() / s}, m_view.points, m_view.progress);
    setState(next);
}

void WorkoutRouteMap::endDrag()
{
    m_dragging = false;
    m_box->setCursor(Qt::OpenHandCursor);
}

const QPixmap& WorkoutRouteMap::routeLayer(const DashboardPalette& palette, double devicePixelRatio)
{
    const QString shown = metric();
    // The key must hold everything the drawing below depends on. An input used there but left out
    // here would keep showing the old layer.
    const LayerKey key{m_viewGeneration, shown, m_box->size(), devicePixelRatio, palette.muted};
    if (m_layerKey == key)
        return m_layer;
    m_layerKey = key;
    // The pixmap is sized in device pixels and told its ratio, so the drawing code keeps using
    // widget coordinates: a box of 320 by 140 at ratio 2 gets 640 by 280 pixels.
    m_layer = QPixmap((QSizeF(m_box->size()) * devicePixelRatio).toSize());
    m_layer.setDevicePixelRatio(devicePixelRatio);
    m_layer.fill(Qt::transparent);
    QPainter painter(&m_layer);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    QPen pen(Qt::NoBrush, lineWidth(shown) * s, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(lineMiterLimit);
    const QList<QColor> colors = segmentColors(m_view, shown, palette.muted);
    // Each segment on its own, in order, so a later one covers an earlier one where they cross.
    for (qsizetype i = 0; i < colors.size(); ++i) {
        pen.setColor(colors[i]);
        painter.setPen(pen);
        const auto& a = m_view.points[i];
        const auto& b = m_view.points[i + 1];
        painter.drawLine(QPointF(a.x * s, a.y * s), QPointF(b.x * s, b.y * s));
    }
    return m_layer;
}

void WorkoutRouteMap::paintRoute(QPainter& painter, const DashboardPalette& palette)
{
    const double s = scale();
    if (!(s > 0))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip stays in force for the marker and the tip as well, so they too end at the box's
    // rounded edge.
    painter.setClipPath(boxShape(QRectF(m_box->rect())));
    painter.drawPixmap(QPointF(0, 0), routeLayer(palette, painter.device()->devicePixelRatioF()));
    if (const auto at = marker()) {
        painter.setPen(QPen(DashboardPalette::markerStroke(), markerLine * s));
        painter.setBrush(DashboardPalette::markerFill());
        painter.drawEllipse(*at, markerRadius * s, markerRadius * s);
    }
    // tipRect has a value only when readout has one, so the readout can be dereferenced here.
    if (const auto tip = tipRect())
        RouteTip{*readout()}.paint(painter, tip->topLeft(), palette);
}

} // namespace DodiZavudiUI

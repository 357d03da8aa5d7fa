/*
 * Shows one day's entries on a horizontal track that grows from slim to expanded while the pointer
 * is inside. Enter and move events record the pointer, expand the band and move the tip; leaving
 * clears the hover and collapses it. Geometry runs from the expansion value through track() to
 * pieceRect(), which serves both the painting and the child widgets that report hover and clicks,
 * so targets follow what is drawn. The day buttons only emit a choice; the band itself changes day
 * when setDay() is called.
 */
#include "BramwickUI/Family/DayBand.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/DayBandControls.h"
#include "BramwickUI/Family/DayBandStyle.h"
#include "BramwickUI/Family/DayBandTip.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Family/DayBandLayout.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BramwickUI {

namespace Layout = BramwickUICore::DayBandLayout;
namespace Tokens = BramwickTokens::FamilyTokens;
using BramwickUICore::LinkDayChoice;

namespace {

constexpr double buttonWidth = 14;
constexpr double buttonSpacing = 4;

QFont nameFont() { return BramwickUICore::systemFont(11, QFont::Normal); }

// Indices by lane, lowest first: what is drawn above also takes the pointer first.
QList<int> stackingOrder(const QList<DayBandEntry>& entries)
{
    // The sort is stable, so entries in the same lane keep their list order. Z-indices 2, 1, 1
    // give the order 1, 2, 0, and the first entry ends up on top.
    QList<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&entries](int a, int b) {
        return Layout::lane(entries[a].kind, false).zIndex < Layout::lane(entries[b].kind, false).zIndex;
    });
    return order;
}

} // namespace

DayBand::DayBand(DayBandStrings strings, QTimeZone zone, QWidget* parent, AnimationClock& clock)
    : QWidget(parent), m_strings(std::move(strings)), m_zone(std::move(zone)), m_clock(clock), m_expansion(clock),
      m_hoverScale(this, std::chrono::milliseconds(150), clock),
      m_back(new DayBandDayButton(QStringLiteral("\u2039"), m_strings.showYesterday, this)),
             m_forward(new DayBandDayButton(QStringLiteral("\u203A"), m_strings.showToday, this))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(m_strings.today);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(Layout::slimHeight));
    // The height follows the animation in whole pixels. Children are placed here as well, because
    // a step whose rounded height stays the same brings no resize event.
    m_expansion.setOnStep([this] {
        setFixedHeight(
            int(std::lround(Layout::slimHeight + (Layout::expandedHeight - Layout::slimHeight) * m_expansion.value())));
        placeChildren();
        update();
    });
    for (DayBandDayButton* button : {m_back, m_forward})
        button->installEventFilter(this);
    connect(m_back, &ClickableControl::clicked, this, [this] { Q_EMIT dayChosen(LinkDayChoice::yesterday); });
    connect(m_forward, &ClickableControl::clicked, this, [this] { Q_EMIT dayChosen(LinkDayChoice::today); });
    setDay(LinkDayChoice::today);
}

// The tip is created for the window rather than for the band, so the band deletes it itself.
DayBand::~DayBand() { delete m_tip; }

// The hover and the pieces hold indices into m_entries, so both are renewed whenever the list is
// replaced.
void DayBand::setEntries(const QList<DayBandEntry>& entries)
{
    m_entries = entries;
    // A reload never shows the tip of another entry at the same place.
    setHovered(std::nullopt);
    rebuildPieces();
    update();
}

void DayBand::setNow(const QDateTime& now)
{
    m_now = now;
    // The day's interval is derived from the current time, so a new time can shift the pieces too,
    // for example after midnight.
    placeChildren();
    update();
}

void DayBand::setDay(LinkDayChoice day)
{
    m_day = day;
    m_back->setEnabled(day == LinkDayChoice::today);
    m_forward->setEnabled(day == LinkDayChoice::yesterday);
    setAccessibleName(day == LinkDayChoice::yesterday ? m_strings.yesterday : m_strings.today);
    // The day name and the button area bound the track, and both change width with the day, so the
    // pieces move.
    placeChildren();
    update();
}

QSize DayBand::sizeHint() const { return {600, height()}; }

double DayBand::dayNameWidth() const
{
    const QFontMetricsF metrics(nameFont());
    return metrics.horizontalAdvance(m_day == LinkDayChoice::yesterday ? m_strings.yesterday : m_strings.today);
}

double DayBand::buttonsWidth() const
{
    // The two buttons take 2 * 14 + 4 = 32. On today the written "yesterday" label joins them: a
    // label 50 wide makes 32 + 50 + 4 = 86.
    double width = 2 * buttonWidth + buttonSpacing;
    if (m_day == LinkDayChoice::today)
        width += QFontMetricsF(nameFont()).horizontalAdvance(m_strings.yesterday) + buttonSpacing;
    return width;
}

// Interpolates between the slim track, centred in the slim height, and the expanded one. The
// horizontal extent does not depend on the expansion.
DayBand::Track DayBand::track() const
{
    const double v = m_expansion.value();
    const double left = Layout::leadingInset + dayNameWidth() + Layout::gap;
    const double right = width() - Layout::trailingInset - buttonsWidth() - Layout::gap;
    const double slimTop = (Layout::slimHeight - Layout::slimTrackHeight) / 2;
    const double top = slimTop + (Layout::expandedTrackTop - slimTop) * v;
    const double trackHeight = Layout::slimTrackHeight + (Layout::trackHeight - Layout::slimTrackHeight) * v;
    // A band too narrow for its labels gets an empty track, not a negative width.
    return {QRectF(left, top, std::max(right - left, 0.0), trackHeight),
            BramwickUICore::interval(m_day, m_now, m_zone)};
}

QRectF DayBand::pieceRect(int index) const
{
    const Track t = track();
    const DayBandEntry& entry = m_entries.at(index);
    // Lanes follow the requested state, not the animation: they switch at once while the track is
    // still growing. The index must be valid for m_entries.
    const bool slim = !m_expanded;
    const Layout::Lane lane = Layout::lane(entry.kind, slim);
    const Layout::Horizontal place =
        Layout::horizontal(entry.start, entry.end, entry.kind, slim, t.day, t.rect.width());
    return {t.rect.left() + place.x, t.rect.top() + lane.top, place.width, lane.height};
}

QString DayBand::tipText() const { return m_tip && m_tip->isShown() ? m_tip->text() : QString(); }

void DayBand::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // Starts from the current value, so leaving halfway through the expansion shrinks from there
    // without a jump.
    m_expansion.start(m_expansion.value(), expanded ? 1 : 0,
                      std::chrono::milliseconds(int(Layout::expandDuration * 1000)), QEasingCurve::InOutQuad);
    placeChildren();
    updateTip();
    update();
}

void DayBand::setPointer(QPoint pointer)
{
    m_pointer = pointer;
    setExpanded(true);
    // Needed besides setExpanded(), which returns early when the band is already open and would
    // leave the tip behind.
    updateTip();
}

void DayBand::setHovered(std::optional<int> index)
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    // Resets the growth for each newly hovered piece. Going straight from one piece to another,
    // setTarget(true) alone would find its target unchanged and the new piece would appear fully
    // grown.
    m_hoverScale.jumpTo(false);
    if (index)
        m_hoverScale.setTarget(true);
    updateTip();
    update();
}

void DayBand::rebuildPieces()
{
    qDeleteAll(m_pieces);
    m_pieces.clear();
    // Later children lie above earlier ones, so creating them in stacking order makes the topmost
    // drawn piece take the pointer.
    for (int index : stackingOrder(m_entries)) {
        const DayBandEntry& entry = m_entries[index];
        auto* piece = new DayBandPiece(index, entry.tip(m_strings.appName(entry.app)), this);
        piece->installEventFilter(this);
        // An "off" clears the hover only if that piece still holds it. If piece 2 reports on
        // before piece 1 reports off, the hover stays with 2.
        connect(piece, &DayBandPiece::hoverChanged, this, [this](int i, bool on) {
            if (on)
                setHovered(i);
            else if (m_hovered == i)
                setHovered(std::nullopt);
        });
        connect(piece, &ClickableControl::clicked, this, [this, index] {
            if (index < m_entries.size())
                Q_EMIT opened(m_entries[index]);
        });
        // A child added to a widget already on screen stays hidden until shown.
        piece->show();
        m_pieces.append(piece);
    }
    placeChildren();
}

// Puts the pieces and day buttons where the current day, size and expansion state require. Call it
// after changing anything that track() depends on.
void DayBand::placeChildren()
{
    for (DayBandPiece* piece : std::as_const(m_pieces))
        piece->setGeometry(pieceRect(piece->index()).toAlignedRect());
    const double top = m_expanded ? Layout::expandedTopInset : 0;
    // Centres the buttons below the expanded inset: a height of 60 with an inset of 20 gives 40.
    const double middle = top + (height() - top) / 2;
    const double right = width() - Layout::trailingInset;
    m_forward->setGeometry(QRectF(right - buttonWidth, middle - 8, buttonWidth, 16).toAlignedRect());
    // With the right edge at 500, forward spans 486 to 500 and back 468 to 482, leaving the 4
    // between them.
    m_back->setGeometry(QRectF(right - 2 * buttonWidth - buttonSpacing, middle - 8, buttonWidth, 16).toAlignedRect());
    // While slim the buttons neither show nor take clicks.
    m_back->setVisible(m_expanded);
    m_forward->setVisible(m_expanded);
}

void DayBand::updateTip()
{
    // The tip needs an open band and a hovered index that still lies within the list.
    const bool shows = m_expanded && m_hovered && *m_hovered < m_entries.size();
    if (!shows) {
        if (m_tip)
            m_tip->hideText();
        return;
    }
    if (!m_tip)
        m_tip = new DayBandTip(window(), m_clock);
    const DayBandEntry& entry = m_entries[*m_hovered];
    // The pointer is kept in band coordinates and mapped to the window, with an offset that keeps
    // the tip clear of the cursor.
    m_tip->showText(entry.tip(m_strings.appName(entry.app)), mapTo(window(), m_pointer + QPoint(12, 14)));
}

void DayBand::enterEvent(QEnterEvent* event)
{
    Q_EMIT pointerInsideChanged(true);
    setPointer(event->position().toPoint());
}

// Qt does not send a leave when the pointer moves onto a child, so crossing pieces or buttons
// keeps the band open.
void DayBand::leaveEvent(QEvent*)
{
    setHovered(std::nullopt);
    setExpanded(false);
    Q_EMIT pointerInsideChanged(false);
}

void DayBand::mouseMoveEvent(QMouseEvent* event) { setPointer(event->position().toPoint()); }

void DayBand::resizeEvent(QResizeEvent*) { placeChildren(); }

bool DayBand::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer over a child still moves the tip.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        if (auto* child = qobject_cast<QWidget*>(watched))
            if (const auto* mouse = dynamic_cast<QSinglePointEvent*>(event))
                setPointer(child->mapTo(this, mouse->position().toPoint()));
    // The base returns false, so the child still receives the event.
    return QWidget::eventFilter(watched, event);
}

// Paints back to front: background, bottom line, track, pieces from the lowest lane up, the line
// for the current time, then labels.
void DayBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), tokenColor(Tokens::sidebar, this));
    painter.fillRect(QRectF(0, height() - 1, width(), 1), tokenColor(Tokens::line, this));
    const Track t = track();
    Painting::fill(painter, Shape::capsule(), t.rect, tokenColor(Tokens::card2, this));

    for (int index : stackingOrder(m_entries))
        paintPiece(painter, t, index);

    if (m_day == LinkDayChoice::today && m_now.isValid()) {
        // A track starting at 80 and 400 wide puts noon, at fraction 0.5, at x = 280.
        const double x = t.rect.left() + t.rect.width() * Layout::fraction(m_now, t.day);
        Painting::fill(painter, Shape::capsule(),
                       QRectF(x - Layout::nowLineWidth / 2, t.rect.top() - Layout::nowLineOverhang,
                              Layout::nowLineWidth, t.rect.height() + 2 * Layout::nowLineOverhang),
                       tokenColor(Tokens::danger, this));
    }
    paintLabels(painter, t);
}

void DayBand::paintPiece(QPainter& painter, const Track&, int index) const
{
    const DayBandEntry& entry = m_entries[index];
    const QColor colour = tokenColor(DayBandStyle::color(entry.app), this);
    QRectF rect = pieceRect(index);
    if (BramwickUICore::isPoint(entry.kind)) {
        // Point entries become a circle as wide as the lane rectangle's shorter side, centred in
        // it. They return before the hover growth below.
        const double diameter = std::min(rect.width(), rect.height());
        const QRectF dot(rect.center().x() - diameter / 2, rect.center().y() - diameter / 2, diameter, diameter);
        Painting::fill(painter, Shape::circle(), dot, colour);
        const double border = Layout::lane(entry.kind, !m_expanded).border;
        if (border > 0)
            Painting::strokeInside(painter, Shape::circle(), dot, border,
                                   tokenColor(DayBandStyle::dotBorder(entry.kind), this));
        return;
    }
    if (m_expanded && m_hovered == index) {
        const double scale = 1 + (Layout::hoverScale - 1) * m_hoverScale.value();
        const double grown = rect.height() * scale;
        // Grows in height only, equally up and down, since the width stands for time. A height of
        // 10 at scale 1.2 gains 1 on each side.
        rect.adjust(0, -(grown - rect.height()) / 2, 0, (grown - rect.height()) / 2);
    }
    Painting::fill(painter, Shape::capsule(), rect, colour);
}

void DayBand::paintLabels(QPainter& painter, const Track& t) const
{
    const double v = m_expansion.value();
    // A fully slim band has no labels; in between they fade with the expansion.
    if (v <= 0)
        return;
    painter.save();
    painter.setOpacity(v);
    const QColor secondary = tokenColor(Tokens::textSecondary, this);
    const double top = m_expanded ? Layout::expandedTopInset : 0;
    const double middle = top + (height() - top) / 2;
    painter.setPen(secondary);
    painter.setFont(nameFont());
    const QFontMetricsF names(nameFont());
    const QString dayName = m_day == LinkDayChoice::yesterday ? m_strings.yesterday : m_strings.today;
    painter.drawText(QRectF(Layout::leadingInset, middle - names.height() / 2, dayNameWidth() + 1, names.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, dayName);
    if (m_day == LinkDayChoice::today) {
        const double w = names.horizontalAdvance(m_strings.yesterday);
        // Starts at the left end of the space buttonsWidth() reserves, so the label sits before
        // the back button.
        const double x = width() - Layout::trailingInset - buttonsWidth();
        painter.drawText(QRectF(x, middle - names.height() / 2, w + 1, names.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_strings.yesterday);
    }

    const QFont hourFont = BramwickUICore::systemFont(9.5, QFont::Normal);
    const QFontMetricsF hourMetrics(hourFont);
    painter.setFont(hourFont);
    const double hoursY = t.rect.top() + Layout::hoursTop;
    for (qsizetype i = 0; i < qsizetype(Layout::hours.size()); ++i) {
        const QString label = QString::number(Layout::hours[i]);
        const double labelWidth = hourMetrics.horizontalAdvance(label);
        // Runs from 0 to 1 across the hours, so the list needs at least two. On a track 400 wide,
        // a label 10 wide at share 0.5 starts 195 in and is centred.
        const double share = double(i) / double(Layout::hours.size() - 1);
        // Spread with equal gaps: 0 at the leading edge, 24 at the trailing one.
        const double x = t.rect.left() + share * (t.rect.width() - labelWidth);
        painter.drawText(QPointF(x, hoursY + hourMetrics.ascent()), label);
    }

    if (m_day == LinkDayChoice::today && m_now.isValid()) {
        const QFont clockFont = BramwickUICore::systemFont(Layout::nowLabelFontSize, QFont::DemiBold);
        painter.setFont(clockFont);
        painter.setPen(tokenColor(Tokens::danger, this));
        const double x = t.rect.left() + t.rect.width() * Layout::fraction(m_now, t.day) - Layout::nowLineWidth / 2;
        const double y = t.rect.top() - Layout::nowLineOverhang - Layout::nowLabelRise;
        // y is the label's top edge, while drawText() at a point expects the baseline, hence the
        // added ascent.
        painter.drawText(QPointF(x - Layout::nowLabelRise, y + QFontMetricsF(clockFont).ascent()),
                         DayBandStyle::clock(m_now, m_zone));
    }
    painter.restore();
}

} // namespace BramwickUI

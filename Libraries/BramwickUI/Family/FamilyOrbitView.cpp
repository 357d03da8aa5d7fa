/*
 * Lays out and paints the orbit. A new model or new strings rebuild the child buttons and signets;
 * a new arrangement keeps them and animates from the places drawn at that moment. place() puts the
 * buttons straight at their targets, while paintEvent() draws the places in between, in orbit
 * coordinates that toWidget() maps. Members, ring places, buttons and signets are matched by
 * index, so they must keep the order of planets(), with the own app's signet last.
 */
#include "BramwickUI/Family/FamilyOrbitView.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/AppSignet.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyOrbitPlanetButton.h"
#include "BramwickUI/Family/FamilyOrbitTexts.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Family/EaseInEaseOut.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace BramwickUI {

namespace Ring = BramwickUICore::FamilyOrbitRing;
namespace Tokens = BramwickTokens::FamilyTokens;
using BramwickUICore::FamilyOrbitArrangement;

namespace {
constexpr double signetDiameter = 64;
constexpr double margin = 16;

bool isClosed(const FamilyOrbitMember& member) { return member.state.kind == FamilyOrbitState::Kind::closed; }
} // namespace

FamilyOrbit::FamilyOrbit(FamilyOrbitModel model, FamilyOrbitArrangement arrangement, FamilyOrbitStrings strings,
                         std::optional<QString> ownName, QWidget* parent, AnimationClock& clock)
    : QWidget(parent), m_model(std::move(model)), m_arrangement(arrangement), m_strings(std::move(strings)),
      m_ownName(std::move(ownName)), m_clock(clock), m_rearrange(clock),
      m_lumo(new FamilyOrbitPlanetButton(QString(), this, clock))
{
    m_rearrange.setOnStep([this] { update(); });
    connect(m_lumo, &ClickableControl::clicked, this, &FamilyOrbit::lumoSelected);
    // Without an assistant state the centre shows the own app's signet, so no portrait is needed.
    if (m_model.lumoRunning)
        m_portrait = LumoPortrait::current();
    rebuild();
}

void FamilyOrbit::setModel(const FamilyOrbitModel& model)
{
    if (model == m_model)
        return;
    // The portrait loads again only when the assistant's state appears.
    const bool portraitKey = model.lumoRunning.has_value() != m_model.lumoRunning.has_value();
    // Assigned only after the comparison above, which needs the old model.
    m_model = model;
    if (portraitKey && m_model.lumoRunning)
        m_portrait = LumoPortrait::current();
    rebuild();
}

void FamilyOrbit::setStrings(const FamilyOrbitStrings& strings)
{
    m_strings = strings;
    // The texts are part of the buttons' accessible names, so a repaint alone would not be enough.
    rebuild();
}

void FamilyOrbit::setArrangement(FamilyOrbitArrangement arrangement)
{
    if (arrangement == m_arrangement)
        return;
    // From wherever the planets are drawn now, a move already under way included.
    m_from = drawn();
    m_fromExtent = drawnExtent();
    // The old places must be captured before this line; after it ring() and extent() answer for
    // the new arrangement.
    m_arrangement = arrangement;
    m_rearrange.start(0, 1, rearrangeDuration, BramwickUICore::easeInEaseOutCurve());
    place();
    update();
}

void FamilyOrbit::setExpansion(qreal expansion)
{
    if (expansion == m_expansion)
        return;
    m_expansion = expansion;
    update();
}

QList<FamilyOrbitMember> FamilyOrbit::planets() const { return m_model.planets(); }

QList<bool> FamilyOrbit::attention() const
{
    QList<bool> flags;
    for (const FamilyOrbitMember& member : planets())
        flags.append(member.state.kind == FamilyOrbitState::Kind::attention);
    return flags;
}

QList<Ring::Planet> FamilyOrbit::ring() const { return Ring::planets(attention(), m_arrangement); }

QSizeF FamilyOrbit::extent() const { return Ring::extent(attention(), m_arrangement); }

QList<FamilyOrbit::Drawn> FamilyOrbit::drawn() const
{
    QList<Drawn> placed;
    // The ring gives absolute edges, kept here as distances from the anchor: with the anchor at y
    // = 10, top at -20 and bottom at 50, above is 30 and below is 40.
    for (const Ring::Planet& planet : ring())
        placed.append({planet.anchor, planet.orb(), planet.width(), planet.anchor.y() - planet.top(),
                       planet.bottom() - planet.anchor.y(), planet.small});
    // The blend pairs old and new places by index, so lists of different lengths cannot be blended
    // and the targets are used alone.
    if (!m_rearrange.isRunning() || m_from.size() != placed.size())
        return placed;
    const double t = m_rearrange.value();
    // An orb going from 40 to 60 measures 45 at t = 0.25.
    const auto mix = [t](double from, double to) { return from + (to - from) * t; };
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const Drawn& from = m_from[i];
        Drawn& to = placed[i];
        // The small flag is not blended: it has its new value from the start of the move, so
        // fonts, dimming and the state line switch at once while place and size glide.
        to.anchor = from.anchor + (to.anchor - from.anchor) * t;
        to.orb = mix(from.orb, to.orb);
        to.width = mix(from.width, to.width);
        to.above = mix(from.above, to.above);
        to.below = mix(from.below, to.below);
    }
    return placed;
}

QSizeF FamilyOrbit::drawnExtent() const
{
    const QSizeF to = extent();
    // m_fromExtent is invalid until the first rearrangement sets it.
    if (!m_rearrange.isRunning() || !m_fromExtent.isValid())
        return to;
    // Blended by the same progress as the planets, so the scale changes in step with them instead
    // of jumping when the move starts.
    return m_fromExtent + (to - m_fromExtent) * m_rearrange.value();
}

QList<QPointF> FamilyOrbit::planetAnchors() const
{
    QList<QPointF> anchors;
    for (const Drawn& planet : drawn())
        anchors.append(planet.anchor);
    return anchors;
}

double FamilyOrbit::scale() const { return Ring::scale(QSizeF(size()), drawnExtent(), margin); }

// Orbit coordinates (origin at the centre) to the widget's.
QTransform FamilyOrbit::toWidget() const
{
    // QTransform applies the operation added last first: points are scaled about the orbit's
    // origin, then moved to the widget's middle. In a 400 by 300 widget at scale 0.5, (20, -40)
    // lands at (210, 130).
    QTransform transform;
    transform.translate(width() / 2.0, height() / 2.0);
    transform.scale(scale(), scale());
    return transform;
}

void FamilyOrbit::rebuild()
{
    // Other planets than those on the move: they stand where they now belong.
    m_rearrange.stop();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    qDeleteAll(m_signets);
    m_signets.clear();
    for (const FamilyOrbitMember& member : planets()) {
        auto* button =
            new FamilyOrbitPlanetButton(FamilyOrbitTexts::accessibilityLabel(member, m_strings), this, m_clock);
        // The app is captured by value, because the member belongs to a temporary list that ends
        // with the loop.
        connect(button, &ClickableControl::clicked, this, [this, app = member.app] { Q_EMIT selected(app); });
        // A child added to a widget that is already visible stays hidden until it is shown.
        button->show();
        m_buttons.append(button);
        auto* signet = new AppSignet(member.app, Ring::orbSize, this);
        // Hidden, a signet neither paints itself nor takes clicks; paintOrb() draws it through
        // this widget's painter, with the orbit's scale and opacity.
        signet->hide();
        m_signets.append(signet);
    }
    auto* own = new AppSignet(m_model.own, signetDiameter, this);
    own->hide();
    // Must come last: paintCentre() takes it with last(), and paintPlanet() stops short of it.
    m_signets.append(own);
    // The portrait's button outlives each rebuild; only its visibility, name and geometry are
    // brought up to date.
    m_lumo->setVisible(m_model.lumoRunning.has_value());
    m_lumo->setAccessibleName(FamilyOrbitTexts::lumoAccessibilityLabel(m_model.lumoRunning.value_or(false), m_strings));
    place();
    update();
}

// The buttons go straight to where the planets are heading.
void FamilyOrbit::place()
{
    QTransform transform;
    transform.translate(width() / 2.0, height() / 2.0);
    // Uses the final extent rather than scale(), which follows a running move. The animation steps
    // only repaint, so buttons placed at an in-between scale would stay there.
    const double target = Ring::scale(QSizeF(size()), extent(), margin);
    transform.scale(target, target);
    const QList<Ring::Planet> placed = ring();
    for (qsizetype i = 0; i < m_buttons.size() && i < placed.size(); ++i) {
        const Ring::Planet& planet = placed[i];
        const QRectF box(planet.anchor.x() - planet.width() / 2, planet.top(), planet.width(),
                         planet.bottom() - planet.top());
        // Rounded outwards so that the button covers the whole planet: a span from 10.3 to 20.2
        // becomes 10 to 21.
        m_buttons[i]->setGeometry(transform.mapRect(box).toAlignedRect());
    }
    const double face = Ring::faceSize;
    m_lumo->setGeometry(transform.mapRect(QRectF(-face / 2, -face / 2, face, face)).toAlignedRect());
}

// Painting reads the widget's size afresh, so only the buttons need placing.
void FamilyOrbit::resizeEvent(QResizeEvent*) { place(); }

void FamilyOrbit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(toWidget());
    const double v = m_expansion;
    painter.save();
    painter.setOpacity(v);
    paintCentre(painter);
    painter.restore();
    const QList<Drawn> placed = drawn();
    const QList<FamilyOrbitMember> members = planets();
    for (qsizetype i = 0; i < members.size() && i < placed.size(); ++i) {
        const Drawn& planet = placed[i];
        // Collapsed planets sit small, 80 % of the way in, invisible.
        painter.save();
        // The middle of the planet's box, not its anchor: with the anchor at y = 100, above 30 and
        // below 50, it lies at y = 110.
        const QPointF centre(planet.anchor.x(), planet.anchor.y() + (planet.below - planet.above) / 2);
        // At v = 0.5 a planet anchored at x = 100 moves 40 inwards, to 60, and is drawn at 0.7 of
        // its size. At v = 1 neither the shift nor the scaling changes anything.
        painter.translate(-0.8 * planet.anchor * (1 - v));
        // Moving to the centre and back makes the planet shrink about itself; scaling alone would
        // also pull it towards the orbit's origin.
        painter.translate(centre);
        painter.scale(0.4 + 0.6 * v, 0.4 + 0.6 * v);
        painter.translate(-centre);
        // setOpacity() replaces the painter's value, so the expansion has to be a factor here.
        painter.setOpacity(v * (planet.small ? 0.85 : 1));
        paintPlanet(painter, i, members[i], planet);
        painter.restore();
    }
}

void FamilyOrbit::paintCentre(QPainter& painter) const
{
    const QFont nameFont = BramwickUICore::systemFont(14, QFont::Bold);
    const QFontMetricsF nameMetrics(nameFont);
    // The lower edge of what has been drawn so far. The signet ends at 32, so the name starts at
    // 40; without a name y stays at 32 and the hint moves up.
    double y = 0;
    // Tests whether there is a state, not whether it is true: an assistant that is present but not
    // running still gets its portrait, dimmed to 0.45.
    if (!m_model.lumoRunning) {
        const QRectF box(-signetDiameter / 2, -signetDiameter / 2, signetDiameter, signetDiameter);
        m_signets.last()->paintOrb(painter, box);
        y = box.bottom();
        if (const std::optional<QString> name = FamilyOrbitTexts::ownName(m_model, m_ownName)) {
            painter.setFont(nameFont);
            painter.setPen(tokenColor(Tokens::text, this));
            painter.drawText(QRectF(-150, y + 8, 300, nameMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, *name);
            y += 8 + nameMetrics.height();
        }
    } else {
        const double face = Ring::faceSize;
        const double grow = 1 + 0.06 * m_lumo->hover();
        const QRectF box(-face * grow / 2, -face * grow / 2, face * grow, face * grow);
        painter.save();
        painter.setOpacity(painter.opacity() * (*m_model.lumoRunning ? 1 : 0.45));
        Painting::drawShadow(painter, box, Shape::circle(), 11, QPointF(0, 8), QColor(0, 0, 0, 89));
        paintPortrait(painter, box);
        painter.restore();
        // Taken from the plain face size, not the grown box, so the name and hint stand still
        // while the portrait grows under the pointer.
        y = face / 2;
        painter.setFont(nameFont);
        painter.setPen(tokenColor(Tokens::text, this));
        painter.drawText(QRectF(-150, y + 8, 300, nameMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         m_strings.lumoName);
        y += 8 + nameMetrics.height();
    }
    if (const std::optional<QString> hint = FamilyOrbitTexts::centerHint(m_strings, m_model, m_ownName)) {
        const QFont hintFont = BramwickUICore::systemFont(11.5, QFont::Normal);
        painter.setFont(hintFont);
        painter.setPen(tokenColor(Tokens::textSecondary, this));
        painter.drawText(QRectF(-200, y + 2, 400, QFontMetricsF(hintFont).height()), Qt::AlignHCenter | Qt::AlignTop,
                         *hint);
    }
}

void FamilyOrbit::paintPortrait(QPainter& painter, const QRectF& box) const
{
    QPainterPath circle;
    circle.addEllipse(box);
    painter.save();
    painter.setClipPath(circle);
    // The loaded portrait comes first, then the fallback image; with neither, the circle is filled
    // with a plain colour.
    const std::optional<QImage> image = m_portrait ? std::optional(m_portrait->image) : LumoPortrait::fallback();
    if (image) {
        QRectF target = box;
        if (m_portrait && m_portrait->live) {
            // Live portraits are framed closer, about a point high in the face.
            const QPointF pivot(box.left() + box.width() * 0.5, box.top() + box.height() * 0.3);
            // Enlarges the box about the pivot. For a box from -50 to 50 both ways the pivot is
            // (0, -20), and the target starts at (-70, -62) and is 140 wide and high, so it still
            // covers the box.
            target = QRectF(pivot + (box.topLeft() - pivot) * 1.4, box.size() * 1.4);
        }
        // Covers the target both ways without distortion, and the clip cuts off what hangs over
        // the circle: a 200 by 100 image for a 50 by 50 target becomes 100 by 50, centred.
        const QSizeF filled = QSizeF(image->size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(target.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), *image);
    } else {
        painter.fillRect(box, tokenColor(Tokens::card2, this));
    }
    painter.restore();
    // Stroked after the image, so the ring lies over its edge.
    Painting::strokeInside(painter, Shape::circle(), box, 2, QColor(255, 255, 255, 217));
}

void FamilyOrbit::paintPlanet(QPainter& painter, qsizetype index, const FamilyOrbitMember& member,
                              const Drawn& planet) const
{
    const double hover = index < m_buttons.size() ? m_buttons[index]->hover() : 0;
    // Only the orb grows, about its resting centre: 60 becomes 69 at full hover. The text below is
    // placed from planet.orb and does not move.
    const double orb = planet.orb * (1 + 0.15 * hover);
    const double top = planet.anchor.y() - planet.above;
    const QPointF centre(planet.anchor.x(), top + planet.orb / 2);
    painter.save();
    // Multiplied into the opacity already set: a small, closed planet at half expansion has its
    // orb at 0.5 * 0.85 * 0.45, about 0.19. The restore() below lifts the closed dimming again
    // before the text is drawn.
    painter.setOpacity(painter.opacity() * (isClosed(member) ? 0.45 : 1));
    // The last signet is the own app's and must not be drawn as a planet.
    if (index < m_signets.size() - 1)
        m_signets[index]->paintOrb(painter, QRectF(centre.x() - orb / 2, centre.y() - orb / 2, orb, orb));
    painter.restore();

    const QFont nameFont =
        BramwickUICore::systemFont(planet.small ? 11 : 12.5, planet.small ? QFont::Medium : QFont::Bold);
    const QFontMetricsF nameMetrics(nameFont);
    double y = top + planet.orb + 6;
    painter.setFont(nameFont);
    painter.setPen(tokenColor(Tokens::text, this));
    const double width = planet.width;
    painter.drawText(QRectF(planet.anchor.x() - width / 2, y, width, nameMetrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, nameMetrics.elidedText(member.name, Qt::ElideRight, width));
    // A small planet shows its name alone; its state is still in the button's accessible name.
    if (planet.small)
        return;
    y += nameMetrics.height() + 1;
    const QFont stateFont = BramwickUICore::systemFont(11, QFont::Normal);
    painter.setFont(stateFont);
    painter.setPen(tokenColor(Tokens::textSecondary, this));
    // Leaves room for two lines, wrapped at words within the planet's width.
    painter.drawText(QRectF(planet.anchor.x() - width / 2, y, width, 2 * QFontMetricsF(stateFont).height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     FamilyOrbitTexts::stateText(member.state, m_strings));
}

} // namespace BramwickUI

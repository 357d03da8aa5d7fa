/*
 * Implements a clickable header that shows or hides a piece of content below it. A click flips the
 * header's open flag in setOpen, which emits openChanged; Disclosure listens and makes the content
 * appear or vanish, with a fade for the chevron marker. The header draws a plain title itself, or
 * hosts a label widget that it positions, colours and names. Marker, title and label share one
 * width calculation, so shownText, markerWidth, sizeHint and paintEvent have to be changed
 * together.
 */
#include "BramwickUI/Controls/Disclosure.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Fade.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace BramwickUI {

DisclosureHeader::DisclosureHeader(const QString& title, const BramwickDisclosureStyle& style, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_style(style)
{
    setAccessibleName(title);
    setPointingHand(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &ClickableControl::clicked, this, [this] { setOpen(!m_open); });
}

// Delegates with an empty title, so the click handling is set up once; the label then supplies the
// accessible name.
DisclosureHeader::DisclosureHeader(QWidget* label, const BramwickDisclosureStyle& style, QWidget* parent)
    : DisclosureHeader(QString(), style, parent)
{
    m_label = label;
    m_label->setParent(this);
    // Clicks anywhere on the row belong to the header.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A CSSText takes its font through setCSS, other widgets through the ordinary QWidget font.
    if (auto* text = qobject_cast<CSSText*>(m_label)) {
        text->setCSS(style.css());
        setAccessibleName(text->text());
    } else {
        m_label->setFont(BramwickUICore::font(style.css()));
        // A plain label names the header by its text.
        const auto* plain = qobject_cast<QLabel*>(m_label);
        // A name already set on the label is preferred; a QLabel's text is used only when there is
        // none.
        setAccessibleName(m_label->accessibleName().isEmpty() && plain ? plain->text() : m_label->accessibleName());
    }
    // Gives the label its first colour, which would otherwise wait for a hover.
    stateChanged();
}

void DisclosureHeader::setOpen(bool open)
{
    // Stops repeated calls from emitting, so a listener hears only real changes and may call
    // setOpen back with the same value without a loop.
    if (open == m_open)
        return;
    m_open = open;
    // The flag is already set when the signal goes out, so listeners can rely on isOpen().
    update();
    Q_EMIT openChanged(open);
}

// The text the header paints itself. With a label that is the triangle or nothing, without one it
// is the title, preceded by the triangle if that marker is chosen.
QString DisclosureHeader::shownText() const
{
    if (m_label)
        return m_style.marker == DisclosureMarker::triangle ? markerText(m_open) : QString();
    if (m_style.marker == DisclosureMarker::triangle)
        return markerText(m_open) + QLatin1Char(' ') + m_title;
    return m_title;
}

// The marker and its gap before a label view; the title form draws its marker as part of its text.
qreal DisclosureHeader::markerWidth() const
{
    // The chevron is 3 smaller than the font size, so size 13 gives a symbol of 10 plus the gap.
    // This applies with or without a label.
    if (m_style.marker == DisclosureMarker::chevron)
        return m_style.size - 3 + BramwickDisclosureStyle::markerSpacing;
    // The triangle is already part of shownText() here, so counting it again would widen the size
    // hint twice.
    if (!m_label)
        return 0;
    return TextLine::width(m_style.css(), markerText(m_open)) + BramwickDisclosureStyle::markerSpacing;
}

DynamicColor DisclosureHeader::foreground() const
{
    return isHovered() ? Environment::of(this).bramwickTheme().accent : BramwickUICore::BW::mist();
}

void DisclosureHeader::stateChanged()
{
    // m_label is null in the title form; qobject_cast accepts that and both branches are skipped,
    // leaving just the repaint.
    if (auto* text = qobject_cast<CSSText*>(m_label)) {
        text->setColor(foreground());
    } else if (m_label) {
        QPalette palette = m_label->palette();
        // Both roles are set because widgets differ in which one they draw their text with.
        palette.setColor(QPalette::WindowText, resolved(foreground(), this));
        palette.setColor(QPalette::Text, resolved(foreground(), this));
        m_label->setPalette(palette);
    }
    update();
}

void DisclosureHeader::resizeEvent(QResizeEvent* event)
{
    ClickableControl::resizeEvent(event);
    if (!m_label)
        return;
    // The label is not in a layout, so it is placed by hand: after the marker, at its preferred
    // height, centred in the row.
    const QSize hint = m_label->sizeHint();
    const int x = qCeil(markerWidth());
    // The width is kept at zero or more when the header is narrower than its marker.
    m_label->setGeometry(x, (height() - hint.height()) / 2, qMax(0, width() - x), hint.height());
}

QString DisclosureHeader::symbolName() const
{
    // Empty for the triangle, which is drawn as text and not as a symbol.
    if (m_style.marker != DisclosureMarker::chevron)
        return {};
    return m_open ? u"chevron.down"_s : u"chevron.right"_s;
}

QSize DisclosureHeader::sizeHint() const
{
    const qreal line = TextLine::height(m_style.css());
    if (m_label) {
        const QSize hint = m_label->sizeHint();
        // A label taller than the text line makes the row grow with it: a line of 19 and a label
        // of 24 give 24.
        return QSize(qCeil(markerWidth()) + hint.width(), qCeil(qMax<qreal>(line, hint.height())));
    }
    return QSize(qCeil(markerWidth() + TextLine::width(m_style.css(), shownText())), qCeil(line));
}

void DisclosureHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = resolved(foreground(), this);
    QRectF box(rect());
    if (m_style.marker == DisclosureMarker::chevron) {
        const qreal symbol = m_style.size - 3;
        Platform::SymbolImages::paint(painter, QRectF(0, (height() - symbol) / 2, symbol, symbol), symbolName(),
                                      QFont::DemiBold, colour);
        // The same offset as markerWidth() returns for a chevron, so the title starts where
        // sizeHint assumed.
        box.setLeft(symbol + BramwickDisclosureStyle::markerSpacing);
    }
    TextLine::paint(painter, m_style.css(), box, shownText(), colour);
    paintFocusRing(painter, hitShape());
}

Disclosure::Disclosure(const QString& title, qreal size, QWidget* content, DisclosureMarker marker, QWidget* parent)
    : Disclosure(new DisclosureHeader(title, {marker, size}), content, parent)
{
}

Disclosure::Disclosure(QWidget* label, const BramwickDisclosureStyle& style, QWidget* content, QWidget* parent)
    : Disclosure(new DisclosureHeader(label, style), content, parent)
{
}

// The other constructors end here. Header and content both become children of this widget, and the
// content starts hidden to match a closed header.
Disclosure::Disclosure(DisclosureHeader* header, QWidget* content, QWidget* parent)
    : QWidget(parent), m_header(header), m_content(content)
{
    m_header->setParent(this);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_header);
    stack->addWidget(m_content);
    m_content->hide();
    // Steps may arrive when no effect is installed, hence the test.
    m_fade.setOnStep([this] {
        if (m_opacity)
            m_opacity->setOpacity(m_fade.value());
    });
    m_fade.setOnFinished([this] {
        // Removing the effect also deletes it, as the widget owns it, so the content is drawn
        // directly again once the fade is over.
        m_content->setGraphicsEffect(nullptr);
        // Asks the header instead of remembering a direction; after closing, this is the step that
        // finally hides the content.
        m_content->setVisible(m_header->isOpen());
    });
    connect(m_header, &DisclosureHeader::openChanged, this, &Disclosure::reveal);
}

void Disclosure::reveal(bool open)
{
    // A quick second click can arrive during a fade; the old one must not go on changing the
    // opacity.
    m_fade.stop();
    // Fades only for the chevron marker, when the clock does not ask for instant changes and when
    // this widget is on screen. Otherwise the content jumps to its final state.
    const bool animate =
        m_header->style().marker == DisclosureMarker::chevron && !m_fade.clock().instant() && isVisible();
    if (!animate) {
        // Drops an effect left by an interrupted fade, which would keep the content partly
        // transparent.
        m_content->setGraphicsEffect(nullptr);
        m_content->setVisible(open);
        return;
    }
    // An effect still in place from an interrupted fade is reused.
    if (!m_opacity) {
        m_opacity = new QGraphicsOpacityEffect(m_content);
        m_content->setGraphicsEffect(m_opacity);
    }
    // Needed for closing too: the content has to stay visible while it fades from 1 to 0, and it
    // keeps its room in the layout until the fade finishes.
    m_content->setVisible(true);
    m_fade.start(open ? 0.0 : 1.0, open ? 1.0 : 0.0, BramwickDisclosureStyle::toggleDuration, Fade::easeOut());
}

} // namespace BramwickUI

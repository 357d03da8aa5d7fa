/*
 * Covers a parent widget with a scrim and centres a panel on it. The constructor wraps header and
 * content in padding and puts them straight into the panel, or into a fixed row and a scroll area
 * when a maximum height inset is set. DashboardModalGeometry computes the panel's rectangle, and
 * layOut applies it again whenever the modal is resized or shown or its content asks for a new
 * layout. Escape and clicks on the scrim only run the callbacks from the options, so the owner has
 * to remove the modal.
 */
#include "DodiZavudiUI/Components/DashboardModal.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Window/EscapeOwner.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using BramwickUI::Shape;

// The maximum height inset covers top and bottom together, so the bottom gets what the top leaves,
// but at least 16. An inset of 64 with a top of 16 gives 48; an inset of 20 would give 4 and is
// raised to 16.
double DashboardModalGeometry::bottomInset(std::optional<double> maxHeightInset, double topInset)
{
    return maxHeightInset ? std::max(*maxHeightInset - topInset, DashboardModalStyle::minBottomInset)
                          : DashboardModalStyle::minBottomInset;
}

// In an area of 1000 by 800 with default options, content 300 high gives a block of 16 + 300 + 16
// = 332, so the panel is 448 wide at x 276, y 250. With a maximum height inset of 64 the room is
// 800 - 16 - 48 = 736, and content 900 high is cut to that, with the panel at y 16.
QRectF DashboardModalGeometry::panel(const QSizeF& area, const DashboardModalOptions& options, double contentHeight)
{
    const double bottom = bottomInset(options.maxHeightInset, options.topInset);
    // An area 400 wide leaves 368 for the panel; below 32 the width stops at zero instead of going
    // negative.
    const double width = std::max(std::min(options.width, area.width() - 2 * DashboardModalStyle::sideInset), 0.0);
    double height = contentHeight;
    // Only a modal with this inset has its height limited, and fillsHeight has no effect without
    // it.
    if (options.maxHeightInset) {
        const double room = std::max(area.height() - options.topInset - bottom, 0.0);
        height = options.fillsHeight ? room : std::min(contentHeight, room);
    }
    // The padded panel is centred in the area.
    const double block = options.topInset + height + bottom;
    const double top = (area.height() - block) / 2 + options.topInset;
    return QRectF((area.width() - width) / 2, top, width, height);
}

namespace {

// The rounded panel: its fill and border; clicks on it never reach the scrim.
class ModalPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Shape shape = Shape::rounded(DashboardModalStyle::radius);
        BramwickUI::Painting::fill(painter, shape, QRectF(rect()), palette.panel);
        BramwickUI::Painting::strokeInside(painter, shape, QRectF(rect()), DashboardModalStyle::borderWidth,
                                           palette.border);
    }
    // A press that the content leaves unhandled travels up to the panel; accepting it stops it
    // before it reaches the modal.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// The font is set on the wrapping box, so content that sets no font of its own inherits it.
QWidget* padded(QWidget* content, const QMarginsF& padding, bool dropTop)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(BramwickUI::wholePoints(padding.left()),
                               dropTop ? 0 : BramwickUI::wholePoints(padding.top()),
                               BramwickUI::wholePoints(padding.right()), BramwickUI::wholePoints(padding.bottom()));
    layout->addWidget(content);
    box->setFont(BramwickUICore::systemFont(DashboardModalStyle::fontSize, QFont::Normal));
    return box;
}

} // namespace

DashboardModal::DashboardModal(DashboardModalOptions options, QWidget* content, QWidget* header, QWidget* parent)
    : QWidget(parent), m_options(std::move(options))
{
    // Keeps Qt from filling a background first, so the parent shows through the translucent scrim.
    setAttribute(Qt::WA_NoSystemBackground);
    m_panel = new ModalPanel(this);
    if (m_options.label)
        m_panel->setAccessibleName(*m_options.label);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    const bool scrolling = m_options.maxHeightInset.has_value();
    // Below a fixed header the body drops its top padding, since the header row already ends with
    // its own gap.
    m_paddedContent = padded(content, m_options.padding, scrolling && header);
    if (!scrolling) {
        // A modal that does not scroll shows no header, and nothing else would take ownership of
        // the one passed in. Callers must not use that pointer afterwards.
        delete header;
        panelLayout->addWidget(m_paddedContent);
    } else {
        if (header) {
            QMarginsF headerPadding = m_options.padding;
            headerPadding.setBottom(DashboardModalStyle::headerGap);
            m_headerRow = padded(header, headerPadding, false);
            panelLayout->addWidget(m_headerRow);
        }
        m_scroll = new BramwickUI::PinnedScrollArea;
        m_scroll->setContent(m_paddedContent);
        // Floating tips inside close when the body scrolls or changes size.
        new FloatingTipCloser(m_scroll);
        // The stretch gives the body all the height the header row leaves.
        panelLayout->addWidget(m_scroll, 1);
    }
    m_paddedContent->installEventFilter(this);
    new BramwickUI::EscapeClaim(this, BramwickUI::EscapeClaim::Layer::modal, [this] {
        if (m_options.onEscape)
            m_options.onEscape();
        else if (m_options.onDismiss)
            m_options.onDismiss();
    });
    // The modal is in no layout of its parent, so it watches the parent's resizes to keep covering
    // it.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    layOut();
    raise();
}

// Elements are held by QPointer, so one deleted later reads as null and requests for it are
// ignored.
void DashboardModal::setScrollElement(const QString& id, QWidget* element) { m_elements.insert(id, element); }

void DashboardModal::setScrollTarget(std::optional<DashboardModalScroll> target)
{
    // Only a change acts; the first value, given when the modal is built, does not scroll.
    const bool changed = m_scrollTargetSeen && target != m_scrollTarget;
    m_scrollTargetSeen = true;
    m_scrollTarget = target;
    if (!changed || !target || !m_scroll)
        return;
    // Runs from the event loop with a copy of the request, so an element registered right after
    // this call is still found. The timer is dropped if the modal is destroyed first.
    QTimer::singleShot(0, this, [this, request = *target] { scrollNow(request); });
}

// Only the vertical part of the anchor counts. For an element at 600 that is 40 high, in a visible
// height of 300, an anchor of 0.5 scrolls to 600 + 20 - 150 = 470, which centres it; an anchor of
// 0 scrolls to 600.
void DashboardModal::scrollNow(const DashboardModalScroll& target)
{
    QWidget* element = m_elements.value(target.id);
    if (!element || !m_scroll)
        return;
    // mapTo needs the padded content to be an ancestor of the element, so only widgets inside the
    // body may be registered.
    const QPointF top = element->mapTo(m_paddedContent, QPointF(0, 0));
    const double visible = m_scroll->viewport()->height();
    const double position = top.y() + target.anchor.y() * element->height() - target.anchor.y() * visible;
    m_scroll->scrollTo(int(std::lround(position)), false);
}

// Wrapping text gets taller as the panel gets narrower, so widgets that support it are measured at
// the given width and others by their size hint.
double DashboardModal::contentHeight(double panelWidth) const
{
    const int width = int(panelWidth);
    const auto heightOf = [width](const QWidget* w) {
        return double(w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height());
    };
    double height = heightOf(m_paddedContent);
    if (m_headerRow)
        height += heightOf(m_headerRow);
    return height;
}

void DashboardModal::layOut()
{
    const QSizeF area = size();
    // The panel's width does not depend on the content's height, so a first call with height 0
    // finds the width at which the content is then measured.
    const double width = DashboardModalGeometry::panel(area, m_options, 0).width();
    m_panel->setGeometry(DashboardModalGeometry::panel(area, m_options, contentHeight(width)).toRect());
    // The modal itself paints the shadow around the panel, so it must repaint when the panel
    // moves.
    update();
}

bool DashboardModal::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        layOut();
    return QWidget::event(event);
}

bool DashboardModal::eventFilter(QObject* watched, QEvent* event)
{
    // The new geometry sends the modal its own resize event, which lays out the panel.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Deferred so that the panel is not resized while the content's layout request is still being
    // delivered.
    if (watched == m_paddedContent && event->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, [this] { layOut(); });
    return QWidget::eventFilter(watched, event);
}

void DashboardModal::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), DashboardPalette::scrim());
    constexpr qreal inset = DashboardModalStyle::shadowInset;
    // The inset takes 36 off each dimension, so a panel 448 wide casts a shadow 412 wide, and one
    // of 36 or less casts none.
    const QRectF shadow = QRectF(m_panel->geometry()).adjusted(inset, inset, -inset, -inset);
    if (!shadow.isEmpty())
        BramwickUI::Painting::drawShadow(painter, shadow, Shape::rectangle(), DashboardModalStyle::shadowBlur,
                                         QPointF(0, DashboardModalStyle::shadowOffset),
                                         DashboardPalette::scrimStrong());
}

void DashboardModal::mousePressEvent(QMouseEvent* event)
{
    // Accepts every button, so no press reaches the parent under the scrim, though only a left
    // click outside the panel dismisses.
    event->accept();
    if (event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint()) &&
        m_options.onDismiss)
        m_options.onDismiss();
}

} // namespace DodiZavudiUI

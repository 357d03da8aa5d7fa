/*
 * Stacks a spacer, the content and a stretch in a resizable body, while the header and its
 * decoration are children of the area laid over the viewport. layOutHeader gives the spacer the
 * header's height, so at scroll position 0 the content starts right below the header. It runs
 * again when either is replaced, when the area is resized and when the header gets a layout
 * request. Anchors are dynamic properties on widgets inside the content, from which scroll
 * positions are worked out.
 */
#include "BramwickUI/Layout/PinnedScrollArea.h"

#include "BramwickUI/Layout/CachedScrollBar.h"
#include "BramwickUI/Layout/PinnedScrollAreaAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace BramwickUI {

PinnedScrollArea::PinnedScrollArea(QWidget* parent) : QScrollArea(parent)
{
    installPinnedScrollAreaAccessible();
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new CachedScrollBar(Qt::Vertical));
    viewport()->setAutoFillBackground(false);
    m_body = new QWidget;
    m_body->setAutoFillBackground(false);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    m_topSpace = new QWidget;
    m_topSpace->setFixedHeight(0);
    m_bodyLayout->addWidget(m_topSpace);
    // Takes the height left over when the content is shorter than the viewport, so the content
    // stays at the top.
    m_bodyLayout->addStretch(1);
    // setWidget turns on the background fill of the widget it is given, so the fill has to be
    // cleared again after this call.
    setWidget(m_body);
    // The area paints nothing itself: what lies behind it shows through.
    m_body->setAutoFillBackground(false);
    m_animation.setOnStep([this] { verticalScrollBar()->setValue(int(std::lround(m_animation.value()))); });
}

void PinnedScrollArea::setHeader(QWidget* header)
{
    if (m_header)
        m_header->deleteLater();
    m_header = header;
    if (header) {
        // A child of the area itself, over the visible area; the area's interface reads it first.
        header->setParent(this);
        header->installEventFilter(this);
        header->show();
        header->raise();
        QAccessibleEvent added(header, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&added);
    }
    layOutHeader();
}

void PinnedScrollArea::setHeaderDecoration(QWidget* below, int height)
{
    if (m_decoration)
        m_decoration->deleteLater();
    m_decoration = below;
    m_decorationHeight = height;
    if (below) {
        below->setParent(this);
        below->setAttribute(Qt::WA_TransparentForMouseEvents);
        below->show();
    }
    layOutHeader();
}

void PinnedScrollArea::setContent(QWidget* content)
{
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    // Index 1 is right after the spacer, ahead of the stretch and of an old content still awaiting
    // its deletion.
    if (content)
        m_bodyLayout->insertWidget(1, content);
}

namespace {
const char* const anchorIDProperty = "pinnedScrollAnchor";
const char* const anchorGapProperty = "pinnedScrollAnchorGap";
} // namespace

void PinnedScrollArea::markAnchor(QWidget* target, const QString& id, double gap)
{
    target->setProperty(anchorIDProperty, id);
    target->setProperty(anchorGapProperty, gap);
}

QWidget* PinnedScrollArea::anchor(const QString& id) const
{
    if (!m_content)
        return nullptr;
    const QList<QWidget*> marked = m_content->findChildren<QWidget*>();
    // Walked backwards, so among widgets sharing an id the last in child order is found. The
    // content widget itself is not in the list, only its descendants.
    for (auto it = marked.crbegin(); it != marked.crend(); ++it)
        if ((*it)->property(anchorIDProperty).toString() == id)
            return *it;
    return nullptr;
}

std::optional<int> PinnedScrollArea::anchorPosition(const QString& id) const
{
    const QWidget* target = anchor(id);
    if (!target)
        return std::nullopt;
    // The body's coordinates include the spacer. With a header of 60 and a gap of 16, a top at 560
    // gives 560 - 76 = 484, where the widget shows 76 below the viewport's top.
    const double top = target->mapTo(m_body, QPointF(0, 0)).y();
    const double offset = target->property(anchorGapProperty).toDouble() + std::max(m_headerHeight, 0.0);
    return int(std::lround(top - offset));
}

bool PinnedScrollArea::scrollToAnchor(const QString& id, bool animated)
{
    // Pending layouts first, so positions are those of the content as it will show.
    m_body->layout()->activate();
    const std::optional<int> position = anchorPosition(id);
    if (!position)
        return false;
    scrollTo(*position, animated);
    return true;
}

void PinnedScrollArea::scrollToTop(bool animated) { scrollTo(0, animated); }

void PinnedScrollArea::scrollTo(int position, bool animated)
{
    QScrollBar* bar = verticalScrollBar();
    // An anchor near the end may ask for more than the bar's range, and stops at its maximum.
    const int target = std::clamp(position, bar->minimum(), std::max(bar->minimum(), bar->maximum()));
    // A running animation would go on setting the bar and override the new target.
    m_animation.stop();
    if (!animated || target == bar->value()) {
        bar->setValue(target);
        return;
    }
    // The kit's animation clock jumps to the end while Reduce Motion is on.
    m_animation.start(bar->value(), target, std::chrono::milliseconds(350), QEasingCurve::InOutCubic);
}

QPointF PinnedScrollArea::mapToViewport(const QWidget* widget, const QPointF& point) const
{
    return widget->mapTo(viewport(), point);
}

bool PinnedScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The header is in no layout of the area, so a change of its own contents has to be picked up
    // here to resize it and the spacer.
    if (watched == m_header && event->type() == QEvent::LayoutRequest)
        layOutHeader();
    return QScrollArea::eventFilter(watched, event);
}

void PinnedScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layOutHeader();
    Q_EMIT viewportSizeChanged(QSizeF(viewport()->size()));
}

void PinnedScrollArea::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    Q_EMIT contentScrolled();
}

void PinnedScrollArea::layOutHeader()
{
    double height = 0;
    if (m_header) {
        const int width = viewport()->width();
        height = m_header->hasHeightForWidth() ? m_header->heightForWidth(width) : m_header->sizeHint().height();
        m_header->setGeometry(viewport()->geometry().left(), viewport()->geometry().top(), width, int(height));
        m_header->raise();
    }
    if (m_decoration) {
        // Without a header the decoration is hidden but kept, and shows again with the next
        // header.
        m_decoration->setVisible(m_header != nullptr);
        m_decoration->setGeometry(viewport()->geometry().left(), viewport()->geometry().top() + int(height),
                                  viewport()->width(), m_decorationHeight);
        m_decoration->raise();
    }
    m_topSpace->setFixedHeight(int(height));
    if (height != m_headerHeight) {
        // Stored before the signal, so a slot that asks for headerHeight() gets the new value.
        m_headerHeight = height;
        Q_EMIT headerHeightChanged(height);
    }
}

} // namespace BramwickUI

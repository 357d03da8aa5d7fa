/*
 * Stacks the header, a scrolling list and the optional footers, and keeps a resizable shell's
 * width in the defaults store under the given key. Dragging and resetting write only to the store;
 * the shell resizes when the store reports that key changed, so shells sharing a key stay in step.
 * A shell without resize help gets no handle, ignores any stored width and keeps the default.
 */
#include "BramwickUI/Shell/SidebarShell.h"

#include "BramwickUI/Board/DragHandle.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Shell/PlainScrollArea.h"
#include "BramwickUI/Shell/SidebarHeader.h"
#include "BramwickUI/Shell/SiteFooter.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/Defaults.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {
// Centred on the trailing edge on the platform; here all of it lies inside.
constexpr int handleWidth = 8;
} // namespace

SidebarShell::SidebarShell(const QString& first, const QString& second, const QString& footerTitle,
                           const std::optional<QUrl>& footerURL, const std::optional<QString>& resizeHelp,
                           const QString& widthKey, QWidget* content, QWidget* footer, QWidget* parent)
    : QWidget(parent), m_widthKey(widthKey), m_resizable(resizeHelp.has_value())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new SidebarHeader(first, second, this);
    column->addWidget(m_header);

    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(8, 0, 8, 16);
    rowsLayout->setSpacing(2);
    // Content is optional; without it the list holds just the stretch, which otherwise keeps the
    // rows at the top.
    if (content)
        rowsLayout->addWidget(content);
    rowsLayout->addStretch();
    m_list = plainScrollArea(rows, this);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_list, 1);
    if (footer)
        column->addWidget(footer);
    if (footerURL)
        column->addWidget(new SiteFooter(footerTitle, *footerURL, this));

    if (m_resizable) {
        auto* handle = new DragHandle(Qt::SizeHorCursor, *resizeHelp, 1, this);
        connect(handle, &DragHandle::dragged, this, [this](QPointF travel) { dragged(travel.x()); });
        // Forgetting the start lets the next drag measure from the width shown at that time.
        connect(handle, &DragHandle::dragEnded, this, [this] { m_dragStart.reset(); });
        connect(handle, &DragHandle::resetRequested, this,
                [this] { Platform::Defaults::standard().setDouble(m_widthKey, defaultWidth); });
        m_handle = handle;
        // Another shell, or another process, writing the key moves this one too.
        connect(&Platform::Defaults::standard(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
            if (key == m_widthKey)
                applyWidth();
        });
    }
    applyWidth();
}

double SidebarShell::resolvedWidth(std::optional<double> stored, bool resizable)
{
    // NaN is caught here because clamp would let it through and rounding it to an integer has no
    // meaningful result.
    if (!resizable || !stored || std::isnan(*stored))
        return defaultWidth;
    return std::clamp(*stored, minWidth, maxWidth);
}

double SidebarShell::shownWidth() const
{
    return resolvedWidth(m_resizable ? Platform::Defaults::standard().doubleValue(m_widthKey) : std::nullopt,
                         m_resizable);
}

void SidebarShell::applyWidth() { setFixedWidth(int(std::lround(shownWidth()))); }

void SidebarShell::dragged(qreal dx)
{
    // The start width is fixed at the first move and the travel is added to it, not to the current
    // width. From 240, travels of 10 and then 25 give 250 and 265, limits permitting; adding to
    // the current width would give 275.
    const double start = m_dragStart.value_or(shownWidth());
    m_dragStart = start;
    // Clamped before storing, so the key never receives an out-of-range width from a drag.
    Platform::Defaults::standard().setDouble(m_widthKey, std::clamp(start + dx, minWidth, maxWidth));
}

void SidebarShell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolved(BW::sidebarFill(), this));
    painter.fillRect(QRectF(width() - 1, 0, 1, height()), resolved(BW::line(), this));
}

void SidebarShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt cannot let a child reach past its parent, so the strip lies inside the trailing edge.
    if (m_handle) {
        // The handle is in no layout, so it is stretched over the full height at each resize and
        // raised above the list and header to receive the pointer.
        m_handle->setGeometry(width() - handleWidth, 0, handleWidth, height());
        m_handle->raise();
    }
}

} // namespace BramwickUI

/*
 * Shows a zoom controller's content in a card over the host and fades it in and out. The
 * controller's contentChanged signal drives this: the slot drops the old content, then either
 * builds the new one and fades in, or fades out. The close button and the backdrop only call
 * close() on the controller, so both run through that signal. An event filter on the host keeps
 * overlay and card in step with its size.
 */
#include "BramwickUI/Shell/ZoomOverlay.h"

#include "BramwickUI/Board/LayoutAnimation.h"
#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Cards/SectionHead.h"
#include "BramwickUI/Shell/CloseButton.h"
#include "BramwickUI/Shell/FrostedBackdrop.h"
#include "BramwickUI/Shell/ZoomController.h"
#include "BramwickUI/Text/CSSText.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

ZoomOverlay::ZoomOverlay(QWidget* host, ZoomController* controller, const QString& closeLabel)
    : QWidget(host), m_host(host), m_controller(controller), m_backdrop(new FrostedBackdrop(this))
{
    m_card = new Card(false, QMargins(20, 18, 20, 20), this);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    m_title = new SectionTitle(QString(), m_card);
    m_close = makeCloseButton(closeLabel, m_card);
    header->addWidget(m_title, 1);
    header->addSpacing(8);
    header->addWidget(m_close);
    m_card->contentLayout()->addLayout(header);
    m_card->contentLayout()->addSpacing(14);
    // Content is appended to this same layout, below the header and the gap, so a replacement
    // lands in the same place.
    m_column = m_card->contentLayout();
    connect(m_close, &ClickableControl::clicked, this, [this] {
        if (m_controller)
            m_controller->close();
    });
    connect(controller, &ZoomController::contentChanged, this, &ZoomOverlay::contentChanged);
    connect(controller, &ZoomController::titleChanged, this,
            [this] { m_title->text()->setText(m_controller->title().value_or(QString())); });
    host->installEventFilter(this);
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
    hide();
    m_close->setEnabled(false);
}

// Centres the card within the margin, up to its largest size. A host of 1000 by 700 gives 920 by
// 620 at (40, 40); one of 2000 by 1000 gives 1400 by 820 at (300, 90). A host side below 80 gives
// 0.
QRect ZoomOverlay::cardRect(const QSize& host)
{
    const QSize size(std::max(std::min(host.width() - 2 * margin, maxCard.width()), 0),
                     std::max(std::min(host.height() - 2 * margin, maxCard.height()), 0));
    return QRect(QPoint((host.width() - size.width()) / 2, (host.height() - size.height()) / 2), size);
}

bool ZoomOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        m_card->setGeometry(cardRect(m_host->size()));
    }
    return QWidget::eventFilter(watched, event);
}

void ZoomOverlay::contentChanged()
{
    if (!m_controller)
        return;
    if (m_content) {
        // Taken out at once, deleted later: the change may come from inside the content itself.
        m_column->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = nullptr;
    if (!m_controller->isOpen()) {
        fadeTo(false);
        return;
    }
    // An overlay still visible, in a swap of content or a fade-out, keeps the snapshot it has.
    if (!isVisible()) {
        // The snapshot is the host as it looks now, without the overlay.
        m_backdrop->capture(m_host);
        setGeometry(m_host->rect());
        m_card->setGeometry(cardRect(m_host->size()));
    }
    m_content = m_controller->content()();
    // The builder may return null; the card then shows its header alone.
    if (m_content) {
        m_content->setMinimumHeight(minContentHeight);
        m_column->addWidget(m_content, 1);
    }
    fadeTo(true);
}

void ZoomOverlay::fadeTo(bool open)
{
    auto* effect = static_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    m_close->setEnabled(open);
    if (open) {
        show();
        raise();
    }
    // A fade turned round midway goes on from the opacity reached, say from 0.4 back to 1.
    const qreal from = isVisible() ? effect->opacity() : 0;
    const qreal to = open ? 1 : 0;
    m_fade = LayoutAnimation::run(LayoutAnimation::edit, [this, effect, from, to, open](qreal t) {
        effect->setOpacity(from + (to - from) * t);
        // Hiding waits for the end of the fade and is skipped if the controller has opened again
        // meanwhile.
        if (t >= 1 && !open && !(m_controller && m_controller->isOpen())) {
            hide();
            m_backdrop->clear();
        }
    });
}

void ZoomOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_backdrop->paint(painter, QRectF(rect()));
}

void ZoomOverlay::mousePressEvent(QMouseEvent* event)
{
    // A press that the card leaves unhandled arrives here and must not close the overlay.
    if (m_card->geometry().contains(event->position().toPoint()))
        return;
    if (m_controller)
        m_controller->close();
}

} // namespace BramwickUI

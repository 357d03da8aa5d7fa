/*
 * Lays a card with a chart over a host widget and fades it in and out. present() captures the
 * host, places and shows the overlay and starts the fade; dismiss() fades to zero, after which the
 * finish callback hides the widget and clears the backdrop. The opacity effect holds the current
 * state of the fade, so a new fade starts from wherever the last one stood.
 */
#include "BramwickUI/Charts/ChartOverlay.h"

#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Cards/SectionHead.h"
#include "BramwickUI/Fade.h"
#include "BramwickUI/Shell/CloseButton.h"
#include "BramwickUI/Shell/FrostedBackdrop.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

namespace {

constexpr std::chrono::milliseconds fadeDuration(200);

} // namespace

ChartOverlay::ChartOverlay(QWidget* host, const QString& title, const QList<SegmentOption>& windows,
                           const QVariant& window, const QString& closeLabel, std::function<void()> onClose,
                           QWidget* chart, QWidget* extra)
    : QWidget(host), m_host(host), m_onClose(std::move(onClose)),
      m_card(new Card(false, QMargins(20, 18, 20, 20), this)), m_windows(new Segmented(windows, window)),
      m_close(makeCloseButton(closeLabel, nullptr)), m_backdrop(new FrostedBackdrop(this))
{
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->setContentsMargins(0, 0, 0, 14);
    header->addWidget(new SectionTitle(title));
    header->addStretch(1);
    header->addSpacing(8);
    header->addWidget(m_windows);
    header->addWidget(m_close);
    m_card->contentLayout()->addLayout(header);
    chart->setMinimumHeight(minChartHeight);
    // Stretch 1 gives the chart the card's spare height, while the extra content below is added
    // without stretch.
    m_card->contentLayout()->addWidget(chart, 1);
    if (extra)
        m_card->contentLayout()->addWidget(extra);
    connect(m_close, &ClickableControl::clicked, this, [this] { m_onClose(); });

    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0);
    setGraphicsEffect(effect);
    m_fade.setOnStep([this, effect] { effect->setOpacity(m_fade.value()); });
    m_fade.setOnFinished([this] {
        // A fade-in finishes here too, with the value at 1, so the test keeps it from hiding the
        // overlay.
        if (m_fade.value() <= 0) {
            hide();
            m_backdrop->clear();
        }
    });
    host->installEventFilter(this);
    hide();
}

QRect ChartOverlay::cardRect(const QSize& host)
{
    // A host of 1000 by 700 gives a card 920 wide and 620 high at (40, 40). A host 1600 wide
    // reaches the cap: 1100 wide, starting at 250.
    const int width = std::min(host.width() - 2 * margin, maxCardWidth);
    return {(host.width() - width) / 2, margin, width, host.height() - 2 * margin};
}

// Called during a fade-out, this finds the overlay still visible, keeps the earlier capture and
// turns the fade round from its present opacity.
void ChartOverlay::present()
{
    // The material shows the host as it looks now, without the overlay.
    if (!isVisible())
        m_backdrop->capture(m_host);
    setGeometry(m_host->rect());
    m_card->setGeometry(cardRect(m_host->size()));
    show();
    raise();
    fadeTo(1);
}

void ChartOverlay::dismiss() { fadeTo(0); }

void ChartOverlay::fadeTo(qreal target)
{
    // Disabled as soon as the fade-out starts, so a second click cannot ask to close again.
    m_close->setEnabled(target > 0);
    // The cast relies on the constructor having installed a QGraphicsOpacityEffect; no other kind
    // may be set on this widget.
    auto* effect = static_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    m_fade.start(effect->opacity(), target, fadeDuration, Fade::easeOut());
}

bool ChartOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        m_card->setGeometry(cardRect(m_host->size()));
    }
    // The base returns false, so the host still receives its own resize.
    return QWidget::eventFilter(watched, event);
}

void ChartOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_backdrop->paint(painter, QRectF(rect()));
}

void ChartOverlay::mousePressEvent(QMouseEvent* event)
{
    // A press the card's content leaves unhandled bubbles up here; only the backdrop closes.
    if (event->button() == Qt::LeftButton && !m_card->geometry().contains(event->position().toPoint()))
        m_onClose();
}

} // namespace BramwickUI

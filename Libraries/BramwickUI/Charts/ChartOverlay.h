#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Controls/Segmented.h"

#include <QWidget>

#include <functional>

namespace BramwickUI {

class Card;
class FrostedBackdrop;
class IconButton;

// An enlarged chart over its host window: a frosted backdrop and a card with the title, the window
// choice, a close button, the chart and extra content. Backdrop, close button and Escape each ask
// the caller to close; the overlay never hides itself but on dismiss().
class ChartOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int margin = 40;
    static constexpr int maxCardWidth = 1100;
    static constexpr int minChartHeight = 320;

    ChartOverlay(QWidget* host, const QString& title, const QList<SegmentOption>& windows, const QVariant& window,
                 const QString& closeLabel, std::function<void()> onClose, QWidget* chart, QWidget* extra = nullptr);

    static QRect cardRect(const QSize& host);

    // Fades in over the host, or out and then hides.
    void present();
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fadeTo(qreal target);

    QWidget* m_host;
    std::function<void()> m_onClose;
    Card* m_card;
    Segmented* m_windows;
    IconButton* m_close;
    FrostedBackdrop* m_backdrop;
    Animation m_fade;
};

} // namespace BramwickUI

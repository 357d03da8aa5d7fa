#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace BramwickUI {

class Card;
class FrostedBackdrop;
class IconButton;
class SectionTitle;
class ZoomController;

// The enlargement over a zoom host: a frosted snapshot of the host, taken as the overlay opens, under
// a translucent tint, and a card with the title, a close button and the content, built once per show.
// A click on the backdrop closes it; one on the card does not.
class ZoomOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize maxCard{1400, 820};
    static constexpr int margin = 40;
    static constexpr int minContentHeight = 360;

    ZoomOverlay(QWidget* host, ZoomController* controller, const QString& closeLabel);

    static QRect cardRect(const QSize& host);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void contentChanged();
    void fadeTo(bool open);

    QWidget* m_host;
    QPointer<ZoomController> m_controller;
    Card* m_card;
    SectionTitle* m_title = nullptr;
    QVBoxLayout* m_column;
    IconButton* m_close;
    QPointer<QWidget> m_content;
    FrostedBackdrop* m_backdrop;
    std::unique_ptr<Animation> m_fade;
};

} // namespace BramwickUI

#pragma once

#include <QImage>
#include <QObject>

class QPainter;
class QWidget;

namespace BramwickUI {

// The ultra-thin material behind an overlay: a snapshot of the host, blurred off the GUI thread, under a
// translucent tint of the page colour. Until the blur arrives the tint stands alone; a newer capture or
// a clear drops an older blur still on its way.
class FrostedBackdrop : public QObject {
    Q_OBJECT

public:
    static constexpr qreal blurRadius = 20;
    static constexpr qreal tintOpacity = 0.5;

    // surface: the overlay that paints the material; it repaints when the blur arrives.
    explicit FrostedBackdrop(QWidget* surface);

    // Takes the host's picture as it looks now and starts blurring it.
    void capture(QWidget* host);
    void clear();
    bool isReady() const { return !m_blurred.isNull(); }
    const QImage& blurred() const { return m_blurred; }

    void paint(QPainter& painter, const QRectF& rect) const;

Q_SIGNALS:
    void ready();

private:
    void arrive(quint64 generation, const QImage& blurred);

    QWidget* m_surface;
    QImage m_blurred;
    quint64 m_generation = 0;
};

} // namespace BramwickUI

#include "BramwickUI/Shell/FrostedBackdrop.h"

#include "BramwickUI/Blur.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

namespace BramwickUI {

FrostedBackdrop::FrostedBackdrop(QWidget* surface) : QObject(surface), m_surface(surface) {}

void FrostedBackdrop::capture(QWidget* host)
{
    clear();
    const quint64 generation = m_generation;
    // The grab must happen here, on the GUI thread; only the blur moves off it.
    const QImage picture = host->grab().toImage();
    const qreal radius = blurRadius * picture.devicePixelRatio();
    QPointer<FrostedBackdrop> guard(this);
    QThreadPool::globalInstance()->start([picture, radius, guard, generation] {
        const QImage blurred = gaussianBlur(picture, radius);
        // The guard is read on the GUI thread, where the backdrop lives and dies.
        QMetaObject::invokeMethod(qApp, [guard, generation, blurred] {
            if (guard)
                guard->arrive(generation, blurred);
        });
    });
}

void FrostedBackdrop::clear()
{
    ++m_generation;
    m_blurred = QImage();
}

void FrostedBackdrop::arrive(quint64 generation, const QImage& blurred)
{
    if (generation != m_generation)
        return;
    m_blurred = blurred;
    m_surface->update();
    Q_EMIT ready();
}

void FrostedBackdrop::paint(QPainter& painter, const QRectF& rect) const
{
    if (!m_blurred.isNull())
        painter.drawImage(rect, m_blurred);
    QColor tint = resolved(BramwickUICore::BW::page(), m_surface);
    tint.setAlphaF(tint.alphaF() * tintOpacity);
    painter.fillRect(rect, tint);
}

} // namespace BramwickUI

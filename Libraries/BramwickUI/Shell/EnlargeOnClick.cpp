#include "BramwickUI/Shell/EnlargeOnClick.h"

#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

namespace {

class ZoomBadge : public QWidget {
public:
    static constexpr int side = 9 + 2 * 5;

    explicit ZoomBadge(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(side, side);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Painting::fill(painter, Shape::circle(), QRectF(rect()), resolved(BramwickUICore::BW::tipFill(), this));
        Platform::SymbolImages::paint(painter, QRectF(5, 5, 9, 9), QStringLiteral("arrow.up.left.and.arrow.down.right"),
                                      QFont::Bold, resolved(BramwickUICore::BW::mist(), this));
    }
};

} // namespace

EnlargeOnClick::EnlargeOnClick(QWidget* view, const QString& title, ZoomController::Builder make)
    : QObject(view), m_view(view), m_title(title), m_make(std::move(make)), m_badge(new ZoomBadge(view))
{
    view->installEventFilter(this);
}

ZoomController* EnlargeOnClick::controller() const
{
    return Environment::of(m_view).value(EnvironmentKeys::zoomController).data();
}

bool EnlargeOnClick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        if (controller()) {
            m_view->setCursor(Qt::PointingHandCursor);
            m_view->setToolTip(plainToolTip(Environment::of(m_view).value(EnvironmentKeys::zoomHint)));
            m_badge->move(m_view->width() - m_badge->width(), 0);
            m_badge->raise();
            m_badge->show();
        }
        break;
    case QEvent::Leave:
        m_badge->hide();
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ZoomController* zoom = controller();
        if (zoom && mouse->button() == Qt::LeftButton && m_view->rect().contains(mouse->position().toPoint())) {
            zoom->show(m_title, m_make);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace BramwickUI

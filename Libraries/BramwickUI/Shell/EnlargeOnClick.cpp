/*
 * Makes a view open larger content through an event filter, so the view's class needs no change.
 * Reparenting, showing, hover, focus and resizing all end in followHost(), which looks the
 * controller up again and matches focus policy, pointer, tooltip and badge to it. Mouse, keyboard
 * and assistive presses meet in open(), whose false result lets the event or action continue to
 * the view's ordinary handling. The accessibility factory searches the view's direct children, so
 * the object must stay parented to its view.
 */
#include "BramwickUI/Shell/EnlargeOnClick.h"

#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

namespace {

class ZoomBadge : public QWidget {
public:
    // A 9-point glyph with 5 points of padding on either side gives a 19-point disc; paintEvent()
    // repeats the 5 and 9, so change them together.
    static constexpr int side = 9 + 2 * 5;

    explicit ZoomBadge(QWidget* parent) : QWidget(parent)
    {
        // The badge covers a corner of the view; without this it would take the clicks and hover
        // meant for the view beneath.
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
        Platform::SymbolImages::paint(painter, QRectF(5, 5, 9, 9),
                                      QStringLiteral("arrow.up.left.and.arrow.down.right"), QFont::Bold,
                                                     resolved(BramwickUICore::BW::mist(), this));
    }
};

// The enlargeable view as assistive technology sees it: below a host a button with the zoom hint whose
// press opens the larger content; below none the view as it was.
class EnlargeAccessible : public QAccessibleWidget {
public:
    EnlargeAccessible(QWidget* view, EnlargeOnClick* enlarge) : QAccessibleWidget(view), m_enlarge(enlarge) {}

    QAccessible::Role role() const override
    {
        if (m_enlarge->controller())
            return QAccessible::Button;
        // This interface stands in for the one the kit's factory would have made, so below no host
        // a kit view's own role has to be asked for here.
        if (auto* kit = dynamic_cast<KitAccessible*>(widget()))
            return kit->accessibleRole();
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        const bool hosted = m_enlarge->controller();
        // The title only fills in for a missing name; a name set on the view wins.
        if (hosted && t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_enlarge->title();
        if (hosted && t == QAccessible::Description)
            return m_enlarge->hint();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_enlarge->controller() && !names.contains(pressAction()))
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        // Below no host open() returns false, and the press falls through to whatever the widget
        // itself does.
        if (name == pressAction() && m_enlarge->open())
            return;
        QAccessibleWidget::doAction(name);
    }

private:
    EnlargeOnClick* m_enlarge;
};

QAccessibleInterface* enlargeFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Direct children only, or an ancestor would pick up the object of a view nested inside it.
    // Returning null passes the question to the factories installed earlier.
    auto* enlarge = widget->findChild<EnlargeOnClick*>(QString(), Qt::FindDirectChildrenOnly);
    return enlarge && enlarge->view() == widget ? new EnlargeAccessible(widget, enlarge) : nullptr;
}

bool isPressKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

EnlargeOnClick::EnlargeOnClick(QWidget* view, const QString& title, ZoomController::Builder make)
    : QObject(view), m_view(view), m_title(title), m_make(std::move(make)), m_badge(new ZoomBadge(view))
{
    // Installed after the kit's own factory (the base's constructor installs that one), so it is asked
    // first and the view answers as a button even when it is a kit widget.
    static const bool installed = (QAccessible::installFactory(enlargeFactory), true);
    Q_UNUSED(installed);
    view->installEventFilter(this);
    followHost();
}

ZoomController* EnlargeOnClick::controller() const
{
    return Environment::of(m_view).value(EnvironmentKeys::zoomController).data();
}

QString EnlargeOnClick::hint() const { return Environment::of(m_view).value(EnvironmentKeys::zoomHint); }

bool EnlargeOnClick::open()
{
    // Looked up at each call and not kept, because the view may have moved to another host since
    // the last one.
    ZoomController* zoom = controller();
    if (!zoom)
        return false;
    zoom->show(m_title, m_make);
    return true;
}

// The host is found through the parent chain, which may change after the view is made. Below no host
// the view keeps its own focus policy, pointer and tooltip.
void EnlargeOnClick::followHost()
{
    const bool hosted = controller();
    // The view's own focus policy is saved only on the change to hosted. Saving it on each call
    // would overwrite it with the StrongFocus set here, and nothing could be restored later.
    if (hosted != m_hosted) {
        m_hosted = hosted;
        if (hosted) {
            m_ownFocusPolicy = m_view->focusPolicy();
            m_view->setFocusPolicy(Qt::StrongFocus);
            m_view->setCursor(Qt::PointingHandCursor);
        } else {
            m_view->setFocusPolicy(m_ownFocusPolicy);
            m_view->unsetCursor();
            m_view->setToolTip(QString());
        }
    }
    // Outside the change check, so a hint that differs from the last one is picked up at the next
    // event.
    if (hosted)
        m_view->setToolTip(plainToolTip(hint()));
    showBadge(hosted && (m_hover || m_view->hasFocus()));
}

void EnlargeOnClick::showBadge(bool on)
{
    if (on) {
        // The badge is in no layout, so it is placed by hand at the top right: in a view 200 wide
        // it starts at x = 181. Resize events lead back here to keep it there.
        m_badge->move(m_view->width() - m_badge->width(), 0);
        m_badge->raise();
    }
    m_badge->setVisible(on);
}

bool EnlargeOnClick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        followHost();
        break;
    case QEvent::Enter:
        m_hover = true;
        followHost();
        break;
    case QEvent::Leave:
        m_hover = false;
        followHost();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
        followHost();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key opens the content once, as its repeats are skipped. The event is consumed
        // only if something opened.
        if (isPressKey(key) && !key->isAutoRepeat() && open())
            return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Dragging off the view before letting go cancels the click, since the release must land
        // inside it.
        if (mouse->button() == Qt::LeftButton && m_view->rect().contains(mouse->position().toPoint()) && open())
            return true;
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace BramwickUI

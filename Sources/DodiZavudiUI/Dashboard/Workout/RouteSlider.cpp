/*
 * A slider that stores its position as a ratio and derives a whole-number value from it through
 * RouteGeometry. Keyboard, pointer and assistive technology end in take(), which drops an
 * unchanged ratio, stores a new one with setRatio() and emits ratioChanged(). Called from outside,
 * setRatio() repaints and notifies assistive technology but emits no signal, so a host can write a
 * ratio back without a loop. The accessible interface keeps no position of its own and asks the
 * slider each time.
 */
#include "DodiZavudiUI/Dashboard/Workout/RouteSlider.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Layout/RouteGeometry.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace DodiZavudiUI {

using DodiZavudiKit::RouteGeometry;

namespace {

constexpr double thumb = RouteGeometry::sliderThumb;

// One adjustable element: its name, the spoken value and steps of 50 for increment and decrement.
class RouteSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit RouteSliderAccessible(RouteSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    RouteSlider* slider() const { return static_cast<RouteSlider*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The base class does not know about the value interface, so it is handed out here. The
        // cast matters: the result travels as a void pointer, and the two bases lie at different
        // addresses within the object.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return slider()->valueText();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override
    {
        // Turned into a relative step, so the change also emits ratioChanged(). A request for -5
        // at value 20 is first raised to 0 and becomes step(-20).
        slider()->step(std::clamp(value.toLongLong(), qint64(0), RouteSlider::maximum) - slider()->value());
    }
    QVariant maximumValue() const override { return RouteSlider::maximum; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return RouteSlider::accessibleStep; }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        if (name == increaseAction())
            slider()->step(RouteSlider::accessibleStep);
        else if (name == decreaseAction())
            slider()->step(-RouteSlider::accessibleStep);
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* sliderFactory(const QString&, QObject* object)
{
    // Qt offers objects of other classes to this factory too; null leaves them to the next one.
    if (auto* slider = qobject_cast<RouteSlider*>(object))
        return new RouteSliderAccessible(slider);
    return nullptr;
}

} // namespace

RouteSlider::RouteSlider(QWidget* parent) : QWidget(parent)
{
    // The static's initialiser runs once, so the factory is installed a single time however many
    // sliders are made.
    static const bool installed = [] {
        QAccessible::installFactory(sliderFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must also arrive with no button held, for the cursor over the thumb.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

qint64 RouteSlider::value() const { return RouteGeometry::sliderValue(m_ratio); }

void RouteSlider::setRatio(double ratio)
{
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    // Built after the ratio is stored, so that valueText() gives the new number. A spoken text, if
    // set, is sent instead and stays the same until setSpoken() replaces it and sends its own
    // event.
    QAccessibleValueChangeEvent event(this, valueText());
    QAccessible::updateAccessibility(&event);
    update();
}

void RouteSlider::setName(const QString& name) { setAccessibleName(name); }

void RouteSlider::setSpoken(std::optional<QString> spoken)
{
    if (spoken == m_spoken)
        return;
    m_spoken = std::move(spoken);
    QAccessibleValueChangeEvent event(this, valueText());
    QAccessible::updateAccessibility(&event);
}

QString RouteSlider::valueText() const { return m_spoken ? *m_spoken : QString::number(value()); }

void RouteSlider::take(double ratio)
{
    if (ratio == m_ratio)
        return;
    // Stored before the signal, so a slot that asks for value() gets the new position.
    setRatio(ratio);
    Q_EMIT ratioChanged(ratio);
}

// Here n counts units of value(), not of the ratio, and a negative n goes down.
void RouteSlider::step(qint64 n) { take(RouteGeometry::sliderRatio(m_ratio, n)); }

double RouteSlider::thumbCentre() const
{
    // Follows the whole-number value, not the raw ratio, and keeps the thumb inside the widget.
    // With a width of 200 and a thumb of, say, 20, half the maximum gives 0.5 × 180 + 10 = 100. A
    // widget narrower than the thumb leaves no travel, and the centre stays at half a thumb.
    return double(value()) / double(maximum) * std::max(width() - thumb, 0.0) + thumb / 2;
}

QSize RouteSlider::sizeHint() const { return {BramwickUI::wholePoints(idealWidth), int(thumb)}; }
QSize RouteSlider::minimumSizeHint() const { return {int(thumb), int(thumb)}; }

void RouteSlider::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.well);
    const QRectF track(0, (height() - trackHeight) / 2, width(), trackHeight);
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    const QPointF centre(thumbCentre(), height() / 2.0);
    painter.setBrush(palette.thumb);
    painter.setPen(QPen(withOpacity(palette.inkBase, borderOpacity), borderWidth));
    // The border lies inside the circle.
    painter.drawEllipse(centre, thumb / 2 - borderWidth / 2, thumb / 2 - borderWidth / 2);
}

void RouteSlider::keyPressEvent(QKeyEvent* event)
{
    // Ignoring the event passes it to the parent. The keypad modifier is not in this list, so
    // arrows that carry it still move the slider.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        step(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        step(1);
        break;
    case Qt::Key_PageDown:
        step(-pageStep);
        break;
    case Qt::Key_PageUp:
        step(pageStep);
        break;
    case Qt::Key_Home:
        take(0);
        break;
    case Qt::Key_End:
        take(1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Reached by each key handled above, even when the slider already stands at that end, so the
    // key does not go on to the parent.
    event->accept();
}

// The test is a square as wide as the thumb, so its corners outside the circle count as well.
void RouteSlider::followPointer(QPointF at)
{
    // An open hand over the thumb only; the slider's own drag never closes it.
    const bool overThumb =
        std::abs(at.x() - thumbCentre()) <= thumb / 2 && std::abs(at.y() - height() / 2.0) <= thumb / 2;
    if (overThumb)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void RouteSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A press anywhere brings the thumb to the pointer. This comes before followPointer(), which
    // measures from the new thumb centre.
    take(RouteGeometry::sliderRatioAt(event->position().x(), width()));
    followPointer(event->position());
}

void RouteSlider::mouseMoveEvent(QMouseEvent* event)
{
    // In a move event button() names no button, so the held ones are asked; a drag goes on even
    // when the pointer strays off the thumb.
    if (event->buttons() & Qt::LeftButton)
        take(RouteGeometry::sliderRatioAt(event->position().x(), width()));
    followPointer(event->position());
}

void RouteSlider::leaveEvent(QEvent* event)
{
    // With the pointer outside, no hover move arrives to take the open hand away.
    unsetCursor();
    QWidget::leaveEvent(event);
}

} // namespace DodiZavudiUI

/*
 * Gives a line edit the kit's look by stripping its own frame and painting a rounded one behind
 * it. BWField dresses the field, lays it out within margins and watches its focus, which picks the
 * border colour. dress and paintFrame are static, so another widget can use them without BWField.
 */
#include "BramwickUI/Controls/BWFieldStyle.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

void BWFieldStyle::dress(QLineEdit* field)
{
    field->setFrame(false);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setFont(BramwickUICore::font(css()));
    QPalette palette = field->palette();
    // A transparent base lets the fill painted by paintFrame show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, resolved(BW::bone(), field));
    palette.setColor(QPalette::PlaceholderText, resolved(BW::dim(), field));
    field->setPalette(palette);
}

void BWFieldStyle::paintFrame(QPainter& painter, const QRectF& rect, bool focused, const QWidget* widget)
{
    const Shape shape = Shape::rounded(radius);
    Painting::fill(painter, shape, rect, resolved(BW::fieldFill(), widget));
    const DynamicColor border =
        focused ? Environment::of(widget).bramwickTheme().accent.opacity(focusedBorderOpacity) : BW::line();
    Painting::strokeInside(painter, shape, rect, 1, resolved(border, widget));
}

BWField::BWField(QLineEdit* field, QWidget* parent) : QWidget(parent), m_field(field)
{
    BWFieldStyle::dress(field);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(BWFieldStyle::margins());
    // The layout makes the field a child of this widget, which then owns it.
    box->addWidget(field);
    field->installEventFilter(this);
}

bool BWField::isFocused() const { return m_field->hasFocus(); }

bool BWField::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events go to the field, not to this wrapper, so the filter is what repaints the
    // border.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The event is passed on, so the field still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void BWField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BWFieldStyle::paintFrame(painter, QRectF(rect()), isFocused(), this);
}

} // namespace BramwickUI

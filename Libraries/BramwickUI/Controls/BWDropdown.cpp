/*
 * A single-choice picker that paints the chosen label and a double chevron, and opens a menu below
 * itself when clicked. The menu is rebuilt from the options on each opening, so its check mark
 * follows the current selection. Picking a row stores its value and then emits selectionChanged,
 * while setSelection called from code emits nothing. The label shown, the ideal width and the
 * spoken value all come from current().
 */
#include "BramwickUI/Controls/BWDropdown.h"

#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;
using S = BWDropdownStyle;

BWDropdown::BWDropdown(const QString& label, const QList<BWDropdownOption>& options, const QVariant& selection,
                       qreal minWidth, QWidget* parent)
    : ClickableControl(parent), m_options(options), m_selection(selection), m_minWidth(minWidth),
      m_menu(new QMenu(this)), m_group(new QActionGroup(m_menu))
{
    m_group->setExclusive(true);
    setAccessibleName(label);
    setPointingHand(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The menu's top left corner goes to the control's bottom left, in screen coordinates.
    connect(this, &ClickableControl::clicked, this, [this] { menu()->popup(mapToGlobal(QPoint(0, height()))); });
}

QString BWDropdown::current(const QList<BWDropdownOption>& options, const QVariant& selection)
{
    for (const BWDropdownOption& option : options) {
        if (option.value == selection)
            return option.label;
    }
    return {};
}

void BWDropdown::setSelection(const QVariant& value)
{
    m_selection = value;
    // The ideal width depends on the chosen label, so the layout must ask for the size again as
    // well as repaint.
    updateGeometry();
    update();
}

QMenu* BWDropdown::menu()
{
    // Clearing deletes the rows, which leaves the group empty again.
    m_menu->clear();
    bool checked = false;
    for (const BWDropdownOption& option : m_options) {
        QAction* row = m_menu->addAction(option.label);
        row->setCheckable(true);
        // Only the first option with the selected value is marked.
        row->setChecked(!checked && option.value == m_selection);
        checked = checked || row->isChecked();
        m_group->addAction(row);
        connect(row, &QAction::triggered, this, [this, value = option.value] {
            // Stored before the signal, so a listener that reads selection() gets the new value.
            // Picking the row already checked emits too.
            setSelection(value);
            Q_EMIT selectionChanged(value);
        });
    }
    return m_menu;
}

QSize BWDropdown::sizeHint() const
{
    // A label 60 wide needs 60 + 8 + 9 + 20 = 97, so a minWidth of 120 wins. Rounding up keeps a
    // fractional width from cutting the text.
    const qreal content = TextLine::width(S::css(), current()) + S::spacing + S::chevronSize + 2 * S::horizontalPadding;
    return QSize(qCeil(qMax(content, m_minWidth)), qCeil(TextLine::height(S::css()) + 2 * S::verticalPadding));
}

void BWDropdown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    const Shape shape = Shape::rounded(S::radius);
    const DynamicColor fill = isHovered() ? BW::hoverFill().opacity(S::hoverFillFactor) : BW::hoverFill();
    Painting::fill(painter, shape, box, resolved(fill, this));
    Painting::strokeInside(painter, shape, box, 1, resolved(BW::line(), this));
    const QRectF inner = box.adjusted(S::horizontalPadding, 0, -S::horizontalPadding, 0);
    // Stops the text 17 short of the inner right edge, the room for the gap and the chevron.
    TextLine::paint(painter, S::css(), inner.adjusted(0, 0, -(S::spacing + S::chevronSize), 0), current(),
                    resolved(BW::bone(), this));
    Platform::SymbolImages::paint(
        painter,
        QRectF(inner.right() - S::chevronSize, (height() - S::chevronSize) / 2, S::chevronSize, S::chevronSize),
        QStringLiteral("chevron.up.chevron.down"), QFont::DemiBold, resolved(BW::mist(), this));
    QPainterPath ring;
    // The ring's pen is 2 wide and centred on its path, so an inset of 1 keeps it wholly inside
    // the widget.
    ring.addRoundedRect(box.adjusted(1, 1, -1, -1), S::radius - 1, S::radius - 1);
    paintFocusRing(painter, ring);
}

} // namespace BramwickUI

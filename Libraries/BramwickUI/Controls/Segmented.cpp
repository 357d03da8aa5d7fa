/*
 * Builds a row of buttons, one for each option, and keeps their selected flags in step with a
 * single stored value. A click and a call from outside both go through setSelection(), which marks
 * the matching segments and tells the arrow key group where it stands. Only a click emits the
 * signal. The row paints its background and outline, and the segments, as its children, draw over
 * it.
 */
#include "BramwickUI/Controls/Segmented.h"

#include "BramwickUI/ArrowKeyGroup.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

Segment::Segment(const SegmentOption& option, QWidget* parent) : ClickableControl(parent), m_option(option)
{
    setAccessibleName(option.title);
    setPointingHand(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Segment::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// The padding is the same that paintEvent() takes off horizontally, so a segment at its hint has
// just the measured width for its title.
QSize Segment::sizeHint() const
{
    return TextLine::paddedSize(SegmentedStyle::css(), m_option.title, SegmentedStyle::horizontalPadding,
                                SegmentedStyle::verticalPadding);
}

void Segment::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    // An unselected segment paints no background of its own, so the row's fill shows through.
    if (m_selected) {
        const DynamicColor fill = Environment::of(this).bramwickTheme().accent.opacity(SegmentedStyle::selectedOpacity);
        Painting::fill(painter, Shape::rounded(SegmentedStyle::segmentRadius), box, resolved(fill, this));
    }
    TextLine::paint(painter, SegmentedStyle::css(),
                    box.adjusted(SegmentedStyle::horizontalPadding, 0, -SegmentedStyle::horizontalPadding, 0),
                    m_option.title, resolved(m_selected ? BW::bone() : BW::mist(), this), Qt::AlignHCenter);
    // Inside the segment, which sits flush in its row.
    QPainterPath ring;
    // Moving the ring in by 1 calls for a radius smaller by 1, here 7 - 1 = 6, to keep its corners
    // parallel to those of the selected fill.
    ring.addRoundedRect(box.adjusted(1, 1, -1, -1), SegmentedStyle::segmentRadius - 1,
                        SegmentedStyle::segmentRadius - 1);
    paintFocusRing(painter, ring);
}

Segmented::Segmented(const QList<SegmentOption>& options, const QVariant& selection, QWidget* parent)
    : QWidget(parent), m_arrows(new ArrowKeyGroup(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(wholePoints(SegmentedStyle::spacing));
    for (const SegmentOption& option : options) {
        auto* segment = new Segment(option, this);
        connect(segment, &ClickableControl::clicked, this, [this, segment] {
            // The selection is set before the signal goes out, so a slot that reads selection()
            // gets the new value.
            setSelection(segment->option().value);
            Q_EMIT selected(segment->option().value);
        });
        row->addWidget(segment);
        m_segments.append(segment);
        m_arrows->addMember(segment);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes after the loop because setSelection() works on m_segments; before it, no segment would
    // be marked.
    setSelection(selection);
}

// Emits nothing, so a slot may call it in answer to selected() without starting a loop. A value
// that no option has is still stored: every segment is then unmarked, and the arrow key group
// keeps its current member.
void Segmented::setSelection(const QVariant& value)
{
    m_selection = value;
    for (Segment* segment : m_segments) {
        segment->setSelected(segment->option().value == value);
        if (segment->isSelected())
            m_arrows->setCurrent(segment);
    }
}

Segment* Segmented::selectedSegment() const
{
    for (Segment* segment : m_segments) {
        if (segment->isSelected())
            return segment;
    }
    return nullptr;
}

void Segmented::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Shape shape = Shape::rounded(SegmentedStyle::rowRadius);
    // The fill goes first so that the outline, drawn inside the same edge, stays visible on top of
    // it.
    Painting::fill(painter, shape, QRectF(rect()), resolved(BW::hoverFill(), this));
    Painting::strokeInside(painter, shape, QRectF(rect()), 1, resolved(BW::line(), this));
}

} // namespace BramwickUI

/*
 * Sizes and paints a toggle either as a label with a switch at the far end or as a check box
 * followed by its label. The on state, the label and the animated knob position come from
 * ToggleControl; this class only turns them into pixels. The look is fixed at construction and
 * selects the branch in both sizeHint and paintEvent, which have to agree on widths and gaps.
 */
#include "BramwickUI/Controls/BWToggle.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Fade.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QPainter>
#include <QtMath>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

BWToggle::BWToggle(const QString& label, bool on, Look look, QWidget* parent)
    : ToggleControl(label, on, {BWToggleStyle::flipDuration, Fade::easeOut()}, parent), m_look(look)
{
    setPointingHand(true);
    // The switch look stretches so that its track can sit at the far edge of the row, while the
    // check box look stays as wide as its content.
    setSizePolicy(look == Look::bw ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BWToggle::sizeHint() const
{
    const qreal text = TextLine::width(labelFont(), label());
    const qreal line = TextLine::height(labelFont());
    // A label 80 wide needs 80 + 10 + 36 = 126 as a switch, and 16 + 8 + 80 = 104 as a check box.
    // The height is that of the taller of text line and control.
    if (m_look == Look::bw)
        return QSize(qCeil(text + BWToggleStyle::labelSpacing + BWToggleStyle::track.width()),
                     qCeil(qMax<qreal>(line, BWToggleStyle::track.height())));
    return QSize(qCeil(BWCheckboxStyle::box + BWCheckboxStyle::labelSpacing + text),
                 qCeil(qMax(line, BWCheckboxStyle::box)));
}

void BWToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF row(rect());
    if (m_look == Look::bw) {
        // Anchored to the right edge and centred vertically, so extra width opens up between label
        // and track.
        const QRectF track(row.right() - BWToggleStyle::track.width(),
                           row.center().y() - BWToggleStyle::track.height() / 2.0, BWToggleStyle::track.width(),
                           BWToggleStyle::track.height());
        // The label's box ends 10 before the track, which keeps the text out of the switch.
        TextLine::paint(painter, labelFont(), row.adjusted(0, 0, -(track.width() + BWToggleStyle::labelSpacing), 0),
                        label(), resolved(BW::bone(), this));
        paintSwitch(painter, track);
    } else {
        const QRectF box(0, row.center().y() - BWCheckboxStyle::box / 2, BWCheckboxStyle::box, BWCheckboxStyle::box);
        paintCheckbox(painter, box);
        TextLine::paint(painter, labelFont(),
                        row.adjusted(BWCheckboxStyle::box + BWCheckboxStyle::labelSpacing, 0, 0, 0), label(),
                        resolved(BW::bone(), this));
    }
    paintFocusRing(painter, hitShape());
}

void BWToggle::paintSwitch(QPainter& painter, const QRectF& track)
{
    // Drives every blend below: 0 is the off look, 1 the on look, and values between appear during
    // a flip.
    const qreal t = knobPosition();
    const QColor accent = resolved(Environment::of(this).bramwickTheme().accent, this);
    const QColor offFill = resolved(BW::hoverFill().opacity(BWToggleStyle::offTrackFactor), this);
    Painting::fill(painter, Shape::capsule(), track, Painting::mix(offFill, accent, t));
    QColor offLine = resolved(BW::line(), this);
    // The outline fades to its own colour at zero alpha rather than to plain transparent black, so
    // the blend does not darken on the way.
    QColor clear = offLine;
    clear.setAlphaF(0);
    Painting::strokeInside(painter, Shape::capsule(), track, 1, Painting::mix(offLine, clear, t));
    const qreal side = track.height();
    // The slot is a square as high as the track and travels the remaining width: 36 - 20 = 16, so
    // t = 0.5 puts it 8 from the left. The inset of 3 then leaves a knob 14 across.
    const QRectF slot(track.left() + (track.width() - side) * t, track.top(), side, side);
    const QRectF knob = slot.adjusted(BWToggleStyle::knobInset, BWToggleStyle::knobInset, -BWToggleStyle::knobInset,
                                      -BWToggleStyle::knobInset);
    Painting::fill(painter, Shape::circle(), knob,
                   Painting::mix(resolved(BW::mist(), this), resolved(BW::page(), this), t));
}

void BWToggle::paintCheckbox(QPainter& painter, const QRectF& box)
{
    const Shape shape = Shape::rounded(BWCheckboxStyle::radius);
    const QColor accent = resolved(Environment::of(this).bramwickTheme().accent, this);
    // Reads isOn() and not the knob position, so the box switches at once without a blend.
    Painting::fill(painter, shape, box, isOn() ? accent : resolved(BW::fieldFill(), this));
    if (!isOn()) {
        Painting::strokeInside(painter, shape, box, BWCheckboxStyle::borderWidth,
                               resolved(BW::mist().opacity(BWCheckboxStyle::offBorderOpacity), this));
        // Off ends here: it has a border and no tick, while on has a tick and no border.
        return;
    }
    const qreal s = BWCheckboxStyle::checkSize;
    Platform::SymbolImages::paint(painter, QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s),
                                  QStringLiteral("checkmark"), QFont::ExtraBold, resolved(BW::page(), this));
}

} // namespace BramwickUI

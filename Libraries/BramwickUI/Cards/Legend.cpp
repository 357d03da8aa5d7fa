/*
 * Draws chart key marks and arranges them with their labels. A LegendKey knows the size of its
 * mark and how to paint it, and LegendMark wraps a copy of the key in a fixed-size widget. Legend
 * builds entries from these marks and text labels, either as one row or as a row and a column
 * handed to ViewThatFits to choose from.
 */
#include "BramwickUI/Cards/Legend.h"

#include "BramwickUI/Layout/ViewThatFits.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QBoxLayout>
#include <QPainter>
#include <QtMath>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

// The size goes with paint(): the dashed mark draws its line at fixed offsets that assume a box 14
// wide and 2 high, so change both together.
QSizeF LegendKey::markSize() const
{
    switch (kind) {
    case Kind::line:
    case Kind::dashed:
        return {14, 2};
    case Kind::swatch:
    case Kind::ring:
        return {10, 10};
    }
    return {};
}

void LegendKey::paint(QPainter& painter, const QRectF& box, const QWidget* widget) const
{
    // The widget serves only to resolve colours; the mark's position comes from the box.
    const QColor c = resolved(color, widget);
    switch (kind) {
    case Kind::line:
        Painting::fill(painter, Shape::rounded(1), box, c);
        break;
    case Kind::swatch:
        Painting::fill(painter, Shape::rounded(3), box, c);
        break;
    case Kind::dashed: {
        // The pen and the antialiasing hint would otherwise stay set on the caller's painter.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Flat caps keep each dash at its exact length. Over the 14-point line the dashes run from
        // 0 to 3, 5 to 8 and 10 to 13.
        QPen pen(c, 1.5, Qt::CustomDashLine, Qt::FlatCap);
        // Qt measures dashes in pen widths: 3 on and 2 off in points.
        pen.setDashPattern({3 / 1.5, 2 / 1.5});
        painter.setPen(pen);
        // One point below the top is the middle of the 2-point box, so the 1.5-point pen covers
        // 0.25 to 1.75 and stays inside it.
        painter.drawLine(QPointF(box.left(), box.top() + 1), QPointF(box.left() + 14, box.top() + 1));
        painter.restore();
        break;
    }
    case Kind::ring:
        // The fill goes down first, because the 2-point border is drawn inside the same box and
        // must lie over it.
        Painting::fill(painter, Shape::rounded(3), box, resolved(BW::legendRingFill(), widget));
        Painting::strokeInside(painter, Shape::rounded(3), box, 2, c);
        break;
    }
}

namespace {

class LegendMark : public QWidget {
public:
    LegendMark(const LegendKey& key, QWidget* parent) : QWidget(parent), m_key(key)
    {
        // Rounding up keeps a mark of fractional size from being cut off, while painting still
        // uses the exact size.
        setFixedSize(qCeil(key.markSize().width()), qCeil(key.markSize().height()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_key.paint(painter, QRectF(QPointF(0, 0), m_key.markSize()), this);
    }

private:
    LegendKey m_key;
};

} // namespace

Legend::Legend(const QList<LegendItem>& items, bool below, QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, below ? 10 : 0, 0, 0);
    if (!below) {
        outer->addWidget(makeArrangement(items, Qt::Horizontal));
        return;
    }
    // The row, or the column in its place when the row does not fit.
    outer->addWidget(
        new ViewThatFits({makeArrangement(items, Qt::Horizontal), makeArrangement(items, Qt::Vertical)}, this));
}

// Each call creates its own set of entry widgets, since a widget can sit in only one parent; the
// row and the column therefore share nothing.
QWidget* Legend::makeArrangement(const QList<LegendItem>& items, Qt::Orientation orientation)
{
    auto* arrangement = new QWidget(this);
    auto* stack =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, arrangement);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(orientation == Qt::Horizontal ? 14 : 0);
    for (const LegendItem& item : items) {
        auto* entry = new QWidget(arrangement);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new LegendMark(item.key, entry), 0, Qt::AlignVCenter);
        auto* label = new CSSText(item.label, {11.5, QFont::Normal, 1.5}, BW::dim(), entry);
        label->setTruncates(false);
        row->addWidget(label, 0, Qt::AlignVCenter);
        stack->addWidget(entry, 0, orientation == Qt::Horizontal ? Qt::AlignVCenter : Qt::AlignLeft);
    }
    // Takes up the spare length, so the entries stay packed at the start of the row or the column.
    stack->addStretch(1);
    return arrangement;
}

} // namespace BramwickUI

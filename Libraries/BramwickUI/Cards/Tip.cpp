/*
 * Builds and paints the floating card shown for chart values. The constructor stacks the title,
 * the rows and the footer lines once, and nothing here changes them afterwards. The resulting
 * layout gives the ideal size, which sizeHint() widens to the minimum, and TipBackground paints
 * the ground behind the child widgets.
 */
#include "BramwickUI/Cards/Tip.h"

#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

void TipBackground::paint(QPainter& painter, const QRectF& rect, const QWidget* widget) const
{
    const Shape shape = Shape::rounded(radius);
    // The fill comes before the border, which is drawn inside the same rectangle and would
    // otherwise be covered.
    Painting::fill(painter, shape, rect, resolved(glass ? BW::tipGlassFill() : BW::tipFill(), widget));
    Painting::strokeInside(painter, shape, rect, 1, resolved(BW::tipLine(), widget));
}

namespace {

class Swatch : public QWidget {
public:
    Swatch(const DynamicColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Painting::fill(painter, Shape::rounded(2), QRectF(rect()), resolved(m_color, this));
    }

private:
    DynamicColor m_color;
};

// Creates a line with truncation turned off; title, rows and footer all use it.
CSSText* fixedText(const QString& text, const CSSFont& css, const DynamicColor& color, QWidget* parent)
{
    auto* line = new CSSText(text, css, color, parent);
    line->setTruncates(false);
    return line;
}

} // namespace

Tip::Tip(const QString& title, const QList<TipRow>& rows, const QList<TipFooterLine>& footer, QWidget* parent)
    : QWidget(parent)
{
    // Lets pointer events through to the widget beneath, so a tip that appears under the pointer
    // does not take the hover away from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(title);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(10, 8, 10, 8);
    stack->setSpacing(2);
    auto* heading = fixedText(title, {12, QFont::DemiBold, 1.5}, BW::bone(), this);
    // Together with the stack's spacing of 2 this leaves 4 points between the title and what
    // follows.
    heading->setContentsMargins(0, 0, 0, 2);
    stack->addWidget(heading);
    for (const TipRow& row : rows) {
        auto* line = new QWidget(this);
        auto* items = new QHBoxLayout(line);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(6);
        items->addWidget(new Swatch(row.color, line), 0, Qt::AlignVCenter);
        items->addWidget(fixedText(row.label, {12, QFont::Normal, 1.5}, BW::mist(), line));
        // Absorbs the spare width of the row, so the values line up at the right edge when labels
        // differ in length. It keeps at least 6 points in between.
        items->addSpacerItem(new QSpacerItem(6, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        items->addWidget(fixedText(row.value, {12, QFont::Bold, 1.5, 0, false, true}, BW::bone(), line));
        stack->addWidget(line);
    }
    for (const TipFooterLine& entry : footer) {
        auto* line = fixedText(entry.text, {11.5, QFont::DemiBold, 1.5}, entry.color, this);
        line->setContentsMargins(0, 2, 0, 0);
        stack->addWidget(line);
    }
    // A surrounding layout can neither stretch nor squeeze the tip away from sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Tip::sizeHint() const
{
    QSize size = layout()->sizeHint();
    // A content width of 120 becomes 150, and 180 stays 180. The cast gives both arguments of qMax
    // the same type, which it requires.
    size.setWidth(qMax(size.width(), int(minimumWidth)));
    return size;
}

void Tip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TipBackground{false, 10}.paint(painter, QRectF(rect()), this);
}

} // namespace BramwickUI

/*
 * Builds a vertical list of labelled bars. The values of all items are first turned into fractions
 * together, and each item then becomes a row with its label, its formatted value and a Meter. The
 * rows are built once from the items passed in.
 */
#include "BramwickUI/Charts/BarList.h"

#include "BramwickUI/Cards/Meter.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Charts/BarListMath.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace BramwickUI {

using namespace BramwickUICore;

namespace {

QWidget* barRow(const BarItem& item, qreal fraction, const QString& valueText)
{
    // The row and its texts start without a parent; the layouts adopt them once they are attached,
    // the row itself when the list adds it to its stack.
    auto* row = new QWidget;
    row->setObjectName(item.id);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* label = new CSSText(item.label, {13, QFont::Normal, 1.5}, BW::bone());
    label->setMaxLines(1);
    CSSFont valueStyle{12.5, QFont::Medium, 1.5};
    valueStyle.tabular = true;
    auto* value = new CSSText(valueText, valueStyle, BW::mist());
    value->setTruncates(false);
    // The label takes the spare width and gives way first, while the value keeps its full text.
    line->addWidget(label, 1);
    line->addWidget(value);
    column->addLayout(line);
    column->addWidget(new Meter(fraction, item.color, 5));
    row->setAccessibleName(item.label + u' ' + valueText);
    return row;
}

} // namespace

BarList::BarList(const QList<BarItem>& items, std::optional<qreal> ceiling, const std::function<QString(qreal)>& format,
                 QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    QList<qreal> values;
    for (const BarItem& item : items)
        values.append(item.value);
    const QList<qreal> fractions = barListFractions(values, ceiling);
    // Fractions are matched to items by index, so both lists must keep the same order and length.
    // An empty list adds no rows and never calls format; otherwise format must hold a callable,
    // since calling an empty std::function throws.
    for (qsizetype i = 0; i < items.size(); ++i)
        stack->addWidget(barRow(items[i], fractions[i], format(items[i].value)));
}

} // namespace BramwickUI

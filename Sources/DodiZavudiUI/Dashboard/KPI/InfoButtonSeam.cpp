/*
 * Makes an info button that shows a help text as a tooltip when pressed, and pins it to a tile's
 * top right corner. The position is set directly and not by a layout, so placeInfoButton has to
 * run again whenever the tile's width changes.
 */
#include "DodiZavudiUI/Dashboard/KPI/InfoButtonSeam.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include <QTextDocument>
#include <QToolTip>

namespace DodiZavudiUI {

QWidget* helpInfoButton(const DodiZavudiKit::DashboardKPI::Help& help, const QString& label, QWidget* parent)
{
    // Core texts are plain text: escaped before the tooltip sees them.
    const QString shown = Qt::convertFromPlainText(QStringList{help.title, help.body, help.source}.join(u'\n'));
    auto* button = new DashboardIconButton(QString(), label, std::nullopt, {}, parent);
    button->setLabel(ButtonLabel::ofSymbol(QStringLiteral("info.circle")));
    // The action holds the finished text and not a reference to help, which may be gone by the
    // time of the press.
    button->setAction([button, shown] {
        QToolTip::showText(button->mapToGlobal(QPoint(button->width(), button->height())), shown, button);
    });
    return button;
}

QWidget* kpiInfoButton(const DodiZavudiKit::DashboardKPI::Help& help, const DodiZavudiKit::DashboardStore& store,
                       QWidget* tile)
{
    const QString label = store.text(QStringLiteral("health.metric.explain"), {{QStringLiteral("title"), help.title}});
    QWidget* button = helpInfoButton(help, label, tile);
    placeInfoButton(button, tile);
    button->raise();
    return button;
}

void placeInfoButton(QWidget* button, const QWidget* tile)
{
    const QSize size = button->sizeHint();
    // For example, a button 20 wide on a tile 160 wide starts at x = 160 - 20 - 6 = 134.
    button->setGeometry(tile->width() - size.width() - 6, 6, size.width(), size.height());
}

} // namespace DodiZavudiUI

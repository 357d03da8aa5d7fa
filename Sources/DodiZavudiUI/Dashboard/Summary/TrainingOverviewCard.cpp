#include "DodiZavudiUI/Dashboard/Summary/TrainingOverviewCard.h"

#include "DodiZavudiKit/Layout/WorkoutSportSymbol.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {

// The card's content as one button: every child is drawn by the layout, the control takes the clicks.
class OverviewButton : public DashboardControl {
public:
    explicit OverviewButton(QWidget* content)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintControl(QPainter&, const QRectF&) override {}
    QSizeF visualSize() const override { return QSizeF(layout()->totalSizeHint()); }
};

DashboardText* plain(const QString& text, double size, QFont::Weight weight, DashboardText::Role role)
{
    auto* label = new DashboardText(text, size, weight, role);
    label->setWordWrap(true);
    return label;
}

QWidget* row(std::initializer_list<QWidget*> items, int spacing, int stretchIndex)
{
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    int index = 0;
    for (QWidget* item : items)
        layout->addWidget(item, index++ == stretchIndex ? 1 : 0, Qt::AlignTop);
    return line;
}

} // namespace

TrainingOverviewCard::TrainingOverviewCard(const QString& title, const DodiZavudiKit::WidgetTraining& content,
                                           const QString& latestLabel, std::function<void()> open, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* chevron = plain(QStringLiteral("\u203A"), 14.7, QFont::Normal, &DashboardPalette::muted);
    chevron->setWordWrap(false);
    auto* heading = row({new CardTitle(title, 14.7), chevron}, 8, 0);
    column->addWidget(heading);
    if (const auto& form = content.form)
        column->addWidget(row({plain(form->title, 12.6, QFont::DemiBold, &DashboardPalette::text),
                               plain(form->spoken, 13.1, QFont::Normal, &DashboardPalette::muted)},
                              10, 1));
    if (const auto& latest = content.latest) {
        auto* block = new QWidget;
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        lines->addWidget(plain(latestLabel, 11.52, QFont::Normal, &DashboardPalette::muted));
        auto* icon = new LineIcon(DodiZavudiKit::WorkoutSportSymbol::name(latest->sport), paletteOf(parent).accent);
        auto* amount = figureText(latest->amount, 16.8);
        amount->setWordWrap(false);
        auto* workout = row({icon, figureText(latest->type, 16.8),
                             plain(latest->date, 13.1, QFont::Normal, &DashboardPalette::muted), amount},
                            10, 2);
        static_cast<QHBoxLayout*>(workout->layout())->insertSpacing(3, 2);
        lines->addWidget(workout);
        column->addWidget(block);
    }
    auto* button = new OverviewButton(stack);
    button->setAction(std::move(open));
    button->setPointingHand(true);
    button->setFocusRing(
        DashboardFocusRing{Shape::rounded(12), DashboardFocusRingStyle::cursor, [button] { button->trigger(); }, {}});
    QStringList spoken{title};
    if (content.form)
        spoken << content.form->title << content.form->spoken;
    if (content.latest)
        spoken << latestLabel << content.latest->type << content.latest->date << content.latest->amount;
    button->setAccessibleName(spoken.join(u' '));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(button, 16, 16.8, 14.4, std::nullopt, parent));
}

} // namespace DodiZavudiUI

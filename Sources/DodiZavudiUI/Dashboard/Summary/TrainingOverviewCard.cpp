#include "DodiZavudiUI/Dashboard/Summary/TrainingOverviewCard.h"

#include "BramwickUI/Layout/WholePoints.h"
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
    using Style = TrainingOverviewCardStyle;
    const int rowGap = BramwickUI::wholePoints(Style::rowGap);
    column->setSpacing(BramwickUI::wholePoints(Style::spacing));
    auto* chevron = plain(QStringLiteral("\u203A"), Style::titleSize, QFont::Normal, &DashboardPalette::muted);
    chevron->setWordWrap(false);
    auto* heading =
        row({new CardTitle(title, Style::titleSize), chevron}, BramwickUI::wholePoints(Style::headingGap), 0);
    column->addWidget(heading);
    if (const auto& form = content.form)
        column->addWidget(row({plain(form->title, Style::formTitleSize, QFont::DemiBold, &DashboardPalette::text),
                               plain(form->spoken, Style::formTextSize, QFont::Normal, &DashboardPalette::muted)},
                              rowGap, 1));
    if (const auto& latest = content.latest) {
        auto* block = new QWidget;
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(BramwickUI::wholePoints(Style::latestGap));
        lines->addWidget(plain(latestLabel, Style::latestLabelSize, QFont::Normal, &DashboardPalette::muted));
        auto* icon = new LineIcon(DodiZavudiKit::WorkoutSportSymbol::name(latest->sport), &DashboardPalette::accent);
        auto* amount = figureText(latest->amount, Style::figureSize);
        amount->setWordWrap(false);
        auto* workout = row({icon, figureText(latest->type, Style::figureSize),
                             plain(latest->date, Style::dateSize, QFont::Normal, &DashboardPalette::muted), amount},
                            rowGap, 2);
        // Before the amount, the row's last item.
        static_cast<QHBoxLayout*>(workout->layout())->insertSpacing(3, BramwickUI::wholePoints(Style::amountGap));
        lines->addWidget(workout);
        column->addWidget(block);
    }
    auto* button = new OverviewButton(stack);
    button->setAction(std::move(open));
    button->setPointingHand(true);
    button->setFocusRing(DashboardFocusRing{
        Shape::rounded(Style::ringRadius), DashboardFocusRingStyle::cursor, [button] { button->trigger(); }, {}});
    QStringList spoken{title};
    if (content.form)
        spoken << content.form->title << content.form->spoken;
    if (content.latest)
        spoken << latestLabel << content.latest->type << content.latest->date << content.latest->amount;
    button->setAccessibleName(spoken.join(u' '));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(button, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

} // namespace DodiZavudiUI

/*
 * Shows the training tile as one clickable card whose rows exist only for the parts its content
 * had at construction. The constructor creates the changing labels empty and calls present to fill
 * them; later content takes the same path. Null label pointers record which parts were not built.
 * When present returns false the card still shows its old content, and the caller needs a new card
 * to show the other one.
 */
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
        // The layout has already made the content a child of the button, so this recursive search
        // reaches it and everything nested inside it.
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintControl(QPainter&, const QRectF&) override {}
    // The button paints nothing of its own, so its size is that of the laid-out content.
    QSizeF visualSize() const override { return QSizeF(layout()->totalSizeHint()); }
};

DashboardText* plain(const QString& text, double size, QFont::Weight weight, DashboardText::Role role)
{
    auto* label = new DashboardText(text, size, weight, role);
    label->setWordWrap(true);
    return label;
}

// Sets the items side by side, aligned to the top. The item at stretchIndex takes the spare width:
// in the form line that is index 1, the sentence, while the title before it has stretch 0.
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
    : QWidget(parent), m_title(title), m_latestLabel(latestLabel)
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
    if (content.form) {
        m_formTitle = plain(QString(), Style::formTitleSize, QFont::DemiBold, &DashboardPalette::text);
        m_formText = plain(QString(), Style::formTextSize, QFont::Normal, &DashboardPalette::muted);
        column->addWidget(row({m_formTitle, m_formText}, rowGap, 1));
    }
    if (content.latest) {
        auto* block = new QWidget;
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(BramwickUI::wholePoints(Style::latestGap));
        lines->addWidget(plain(latestLabel, Style::latestLabelSize, QFont::Normal, &DashboardPalette::muted));
        // The four widgets of the workout row are created together, so present can test m_type
        // alone and then use all of them.
        m_sport = new LineIcon(QString(), &DashboardPalette::accent);
        m_type = figureText(QString(), Style::figureSize);
        m_date = plain(QString(), Style::dateSize, QFont::Normal, &DashboardPalette::muted);
        m_amount = figureText(QString(), Style::figureSize);
        m_amount->setWordWrap(false);
        // Index 2 is the date, which takes the spare width and pushes the amount to the far end.
        // The row has four items, so the extra gap goes in at index 3 and the amount moves to 4.
        // The cast below holds because row gives its widget a QHBoxLayout.
        auto* workout = row({m_sport, m_type, m_date, m_amount}, rowGap, 2);
        // Before the amount, the row's last item.
        static_cast<QHBoxLayout*>(workout->layout())->insertSpacing(3, BramwickUI::wholePoints(Style::amountGap));
        lines->addWidget(workout);
        column->addWidget(block);
    }
    m_button = new OverviewButton(stack);
    m_button->setPointingHand(true);
    // The ring triggers the button instead of holding its own copy of open, since present replaces
    // the action on every update.
    m_button->setFocusRing(DashboardFocusRing{Shape::rounded(Style::ringRadius),
                                              DashboardFocusRingStyle::cursor,
                                              [button = m_button] { button->trigger(); },
                                              {}});
    // Needs the button and labels to exist. Title and parts match what was just built from the
    // same arguments, so this call cannot be refused and its result is not checked.
    present(title, content, std::move(open));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        dashboardCard(m_button, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

bool TrainingOverviewCard::present(const QString& title, const DodiZavudiKit::WidgetTraining& content,
                                   std::function<void()> open)
{
    // A card built with a form but no workout has m_formTitle set and m_type null; content that
    // brings a workout compares true with false and is refused. The test stands before the first
    // change, so a refused update leaves texts, spoken name and action alone.
    if (title != m_title || content.form.has_value() != bool(m_formTitle) || content.latest.has_value() != bool(m_type))
        return false;
    // Collects the button's accessible name in the order the card shows its texts, so the whole
    // tile is read as one element.
    QStringList spoken{m_title};
    if (const auto& form = content.form) {
        m_formTitle->setText(form->title);
        m_formText->setText(form->spoken);
        spoken << form->title << form->spoken;
    }
    if (const auto& latest = content.latest) {
        m_sport->setSystemName(DodiZavudiKit::WorkoutSportSymbol::name(latest->sport));
        m_type->setText(latest->type);
        m_date->setText(latest->date);
        m_amount->setText(latest->amount);
        // The label comes from the member kept at construction, because present is not given one.
        spoken << m_latestLabel << latest->type << latest->date << latest->amount;
    }
    m_button->setAccessibleName(spoken.join(u' '));
    m_button->setAction(std::move(open));
    return true;
}

} // namespace DodiZavudiUI

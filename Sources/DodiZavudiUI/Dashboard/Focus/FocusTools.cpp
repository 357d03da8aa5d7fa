/*
 * Lays out up to three groups of chart tools in a wrapping flow: view modes, smoothing windows and
 * a baseline toggle or note. The constructor reads the copied tools, makes a button for each
 * option through capsule() and hands each set to group(), which arranges it in a row and joins its
 * buttons for arrow key movement. Presses go out through the stored actions. The selection shown
 * is the one given at construction, as a press does not change it here.
 */
#include "DodiZavudiUI/Dashboard/Focus/FocusTools.h"

#include "BramwickUI/ArrowKeyGroup.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QHBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartFocusMode;

namespace {

// A group of tools; labelled, it is one container for assistive technology.
class ToolGroup : public QWidget, public BramwickUI::KitAccessible {
public:
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
};

// A tool label that assistive technology skips, since its group carries the text.
class SilentToolLabel : public DashboardText, public BramwickUI::KitAccessible {
public:
    explicit SilentToolLabel(const QString& text)
        : DashboardText(text, FocusToolsStyle::labelSize, QFont::Normal, &DashboardPalette::muted)
    {
        setWordWrap(true);
    }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    // smoothing's group takes this same text as its accessible name, so exposing the label too
    // would have it read twice.
    bool accessibleHidden() const override { return true; }
};

} // namespace

// Uses the same conditions under which the constructor looks at each group. A list of views that
// is present but empty counts as no views, so a caller can tell beforehand whether a row is worth
// making.
bool FocusTools::isEmpty(const Tools& tools)
{
    return (!tools.views || tools.views->isEmpty()) && !tools.smoothing && !tools.baseline;
}

FocusTools::FocusTools(const Tools& tools, Actions actions, QWidget* parent)
    : QWidget(parent), m_tools(tools), m_actions(std::move(actions))
{
    auto* flow = new FlowLayout(FocusToolsStyle::groupSpacing, FocusToolsStyle::lineSpacing, true, this);
    flow->setLinesCentered(true);

    if (m_tools.views && !m_tools.views->isEmpty()) {
        QList<QWidget*> items;
        for (const auto& option : *m_tools.views) {
            // The id is copied for the press handler, which runs long after the loop; capturing
            // the option by reference would tie it to the loop's variable. The smoothing window
            // below is copied for the same reason.
            const ChartFocusMode mode = option.id;
            items.append(capsule(option.label, option.selected, [this, mode] { m_actions.selectMode(mode); }));
        }
        flow->addWidget(group(items));
    }
    if (m_tools.smoothing) {
        QList<QWidget*> items{new SilentToolLabel(m_tools.smoothing->label)};
        for (const auto& option : m_tools.smoothing->options) {
            const qint64 window = option.window;
            items.append(capsule(option.label, option.selected, [this, window] { m_actions.selectSmoothing(window); }));
        }
        QWidget* smoothing = group(items);
        smoothing->setAccessibleName(m_tools.smoothing->label);
        flow->addWidget(smoothing);
    }
    if (m_tools.baseline) {
        // The baseline is either a toggle, with an optional note after it, or a text alone when
        // there are too few points. The toggle is asked for first, and with neither of them no
        // group is added.
        if (const auto* toggle = m_tools.baseline->toggle()) {
            QList<QWidget*> items{capsule(toggle->label, toggle->on, [this] { m_actions.toggleBaseline(); })};
            if (toggle->note)
                items.append(toolLabel(*toggle->note));
            flow->addWidget(group(items));
        } else if (const QString* tooFew = m_tools.baseline->tooFew()) {
            flow->addWidget(group({toolLabel(*tooFew)}));
        }
    }
}

// Takes labels and buttons mixed, in the order they are to appear. The items come without a parent
// and pass to the box as the row adopts them; the box itself is adopted by the flow it is added
// to.
QWidget* FocusTools::group(QList<QWidget*> items)
{
    auto* box = new ToolGroup;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(BramwickUI::wholePoints(FocusToolsStyle::itemSpacing));
    // A group's capsules are one Tab stop, entered at the active one and walked with the arrow keys.
    auto* keys = new BramwickUI::ArrowKeyGroup(box);
    for (QWidget* item : items) {
        row->addWidget(item, 0, Qt::AlignVCenter);
        // Labels fail the cast, so they are placed in the row but take no part in the keyboard
        // walk.
        if (auto* button = qobject_cast<DashboardButton*>(item)) {
            keys->addMember(button);
            // capsule() must have set the selected flag by now, as it decides where Tab enters. A
            // button joins the group before it is made current.
            if (button->isAccessibleSelected())
                keys->setCurrent(button);
        }
    }
    return box;
}

// The active flag is used twice, for the look and for the accessible selection that group() reads
// back. Each button is also listed in m_capsules in the order built: views, smoothing windows,
// then the toggle.
DashboardButton* FocusTools::capsule(const QString& title, bool active, std::function<void()> press)
{
    auto* button = new DashboardButton(ButtonLabel::of(title), CapsuleButtonStyle{active}, std::move(press));
    button->setPointingHand(true);
    button->ringActivating(Shape::capsule());
    button->setAccessibleName(title);
    button->setAccessibleSelected(active);
    m_capsules.append(button);
    return button;
}

QWidget* FocusTools::toolLabel(const QString& text)
{
    auto* label = new DashboardText(text, FocusToolsStyle::labelSize, QFont::Normal, &DashboardPalette::muted);
    label->setWordWrap(true);
    return label;
}

} // namespace DodiZavudiUI

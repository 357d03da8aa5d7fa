/*
 * Lets the user choose what to compare with, from a list of options or by two days, and applies it
 * on confirmation. CompareDialog owns a draft; picks and day edits change the draft and then call
 * refresh(), which copies it back into the option group, day fields, error text and confirm
 * button. CompareOptionGroup takes the keyboard focus for its rows and knows nothing of the draft:
 * it asks for a neighbour and reports a choice through callbacks. The store receives the
 * comparison in apply(), so cancelling leaves it unchanged.
 */
#include "DodiZavudiUI/Dashboard/Cards/CompareDialog.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Cards/DayField.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using BramwickUI::Shape;
using DodiZavudiKit::CompareKind;
using Option = DodiZavudiKit::DashboardCompare::Dialog::Option;
namespace Painting = BramwickUI::Painting;
using BramwickUI::wholePoints;

namespace {

using Style = CompareDialogStyle;

// A rounded panel behind its layout's content: card2 for the current period, hover and borders for rows.
class Panel : public QWidget {
public:
    using Look = std::function<std::pair<std::optional<QColor>, std::optional<QColor>>(const DashboardPalette&)>;
    // The look is asked on each paint for a fill and a border, either of which may be empty.
    // Panels can so follow the palette and their own state without being rebuilt.
    Panel(double radius, Look look) : m_radius(radius), m_look(std::move(look)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto [fill, border] = m_look(paletteOf(this));
        if (fill)
            Painting::fill(painter, Shape::rounded(m_radius), rect(), *fill);
        if (border)
            Painting::strokeInside(painter, Shape::rounded(m_radius), rect(), Style::panelBorderWidth, *border);
    }

private:
    double m_radius;
    Look m_look;
};

// One option: radio mark, label and hint; the whole panel takes the click. For assistive technology
// it is a radio button of the group, checked when chosen, disabled when the option is.
class OptionRow : public Panel, public BramwickUI::KitAccessible {
public:
    // The look captures this while the Panel base is being built, before m_chosen has its value.
    // That works because Panel merely stores the function and first calls it on a paint, once the
    // row is complete.
    OptionRow(const Option& option, std::function<void()> tap)
        : Panel(Style::panelRadius,
                [this](const DashboardPalette& palette) {
                    return std::pair{m_chosen ? std::optional(palette.hover) : std::nullopt,
                                     std::optional(m_chosen ? palette.text : palette.line)};
                }),
          m_tap(std::move(tap)), m_disabled(option.disabled)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(wholePoints(Style::panelPadding));
        row->setSpacing(wholePoints(Style::markGap));
        mark = new RadioMark;
        row->addWidget(mark, 0, Qt::AlignVCenter);
        auto* label = new DashboardText(option.label, Style::textSize, QFont::Normal, &DashboardPalette::text);
        label->setWordWrap(false);
        row->addWidget(label, 0, Qt::AlignVCenter);
        row->addStretch(1);
        if (option.hint) {
            auto* hint = new DashboardText(*option.hint, Style::hintSize, QFont::Normal, &DashboardPalette::muted);
            hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(hint, 1, Qt::AlignVCenter);
        }
        setAccessibleName(option.hint ? option.label + QStringLiteral(", ") + *option.hint : option.label);
        if (option.disabled) {
            // The effect fades the whole row with its mark and texts, and belongs to the row once
            // set. A disabled row also keeps the ordinary cursor.
            auto* fade = new QGraphicsOpacityEffect(this);
            fade->setOpacity(Style::disabledOpacity);
            setGraphicsEffect(fade);
        } else {
            setCursor(Qt::PointingHandCursor);
        }
    }

    // The panel's look and the radio mark hold the state separately, so both have to be told.
    void setChosen(bool chosen, bool focused)
    {
        m_chosen = chosen;
        mark->set(chosen, focused);
        update();
    }

    RadioMark* mark;

    QAccessible::Role accessibleRole() const override { return QAccessible::RadioButton; }
    void addAccessibleState(QAccessible::State& state) const override
    {
        state.checkable = true;
        state.checked = m_chosen;
        // The row is not disabled as a widget, it merely ignores input, so the state must be
        // reported here by hand.
        state.disabled = m_disabled;
    }
    // Takes the same path as a click. False tells the caller that a disabled option did nothing.
    bool accessiblePress() override
    {
        if (m_disabled)
            return false;
        m_tap();
        return true;
    }

protected:
    // Chooses on the press, without waiting for the release. The row does not take the focus
    // itself; the group does that in its callback.
    void mousePressEvent(QMouseEvent*) override
    {
        if (!m_disabled)
            m_tap();
    }

private:
    std::function<void()> m_tap;
    bool m_disabled;
    bool m_chosen = false;
};

} // namespace

RadioMark::RadioMark(QWidget* parent) : QWidget(parent)
{
    // The side includes ring room on both edges, so the focus ring can be drawn around the mark
    // without being clipped or moving the layout.
    const int side = wholePoints(RadioMarkStyle::size + 2 * RadioMarkStyle::ringRoom);
    setFixedSize(side, side);
}

void RadioMark::set(bool on, bool focused)
{
    m_on = on;
    m_focused = focused;
    update();
}

void RadioMark::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    using Mark = RadioMarkStyle;
    // The mark sits inside room for its focus ring.
    const QRectF mark(Mark::ringRoom, Mark::ringRoom, Mark::size, Mark::size);
    Painting::strokeInside(painter, Shape::circle(), mark, m_on ? Mark::onBorderWidth : Mark::borderWidth,
                           m_on ? palette.text : palette.muted);
    if (m_on)
        Painting::fill(
            painter, Shape::circle(),
            QRectF(mark.center() - QPointF(Mark::dotSize / 2, Mark::dotSize / 2), QSizeF(Mark::dotSize, Mark::dotSize)),
            palette.text);
    // The ring needs both the focus and a last input from the keyboard, so choosing with the mouse
    // focuses the group without drawing it. The mark's rectangle grows by the ring room to reach
    // the widget's edge.
    if (m_focused && KeyboardInputTracker::shared().lastInputWasKeyboard())
        Painting::strokeInside(painter, Shape::circle(),
                               mark.adjusted(-Mark::ringRoom, -Mark::ringRoom, Mark::ringRoom, Mark::ringRoom),
                               Mark::ringWidth, palette.ink(Mark::ringOpacity));
}

CompareOptionGroup::CompareOptionGroup(const QList<Option>& options, std::function<void(CompareKind)> choose,
                                       std::function<std::optional<CompareKind>(qint64)> neighbor, QWidget* parent)
    : QWidget(parent), m_options(options), m_choose(std::move(choose)), m_neighbor(std::move(neighbor))
{
    // The group is a single tab stop. The rows have no focus of their own, and arrow keys move the
    // choice between them.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(wholePoints(Style::optionSpacing));
    for (const Option& option : m_options) {
        const CompareKind kind = option.kind;
        // Choosing first updates m_chosen through the dialog's refresh(); taking the focus then
        // redraws that row as focused. In the opposite order the old choice would briefly be drawn
        // with the focus.
        auto* row = new OptionRow(option, [this, kind] {
            m_choose(kind);
            setFocus(Qt::MouseFocusReason);
        });
        column->addWidget(row);
        m_rows.append(row);
    }
}

// Rows and options are filled together and share their indexes. The result is null when no option
// has this kind.
QWidget* CompareOptionGroup::row(CompareKind kind) const
{
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options[i].kind == kind)
            return m_rows[i];
    return nullptr;
}

void CompareOptionGroup::show(CompareKind chosen)
{
    m_chosen = chosen;
    // The cast holds because the constructor puts nothing but OptionRow widgets into m_rows. The
    // focus is passed to the chosen row alone, since the group has it on behalf of its rows.
    for (int i = 0; i < m_options.size(); ++i)
        static_cast<OptionRow*>(m_rows[i])->setChosen(m_options[i].kind == chosen,
                                                      m_options[i].kind == chosen && hasFocus());
}

void CompareOptionGroup::keyPressEvent(QKeyEvent* event)
{
    qint64 step = 0;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    // Other keys go to the base class, so a parent can still handle them.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The neighbour comes from the draft: +1 for Down and Right, -1 for Up and Left. Without one
    // the choice stays, but the key still counts as handled and does not reach the parent.
    if (const std::optional<CompareKind> next = m_neighbor(step))
        m_choose(*next);
    event->accept();
}

void CompareOptionGroup::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The choice has not changed, but the row's mark depends on hasFocus(), so it must be set
    // again when the focus comes or goes.
    show(m_chosen);
}

void CompareOptionGroup::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    show(m_chosen);
}

// The widgets are filled from m_draft, because the draft parameter has been moved from by the time
// the body runs.
CompareDialog::CompareDialog(DodiZavudiKit::DashboardStore& store,
                             const DodiZavudiKit::DashboardCompare::Dialog& dialog, DodiZavudiKit::CompareDraft draft,
                             std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_store(store), m_draft(std::move(draft)), m_onClose(std::move(onClose))
{
    const auto text = [&](const char* key) { return m_store.text(QString::fromLatin1(key)); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new CardTitle(text("health.compare.title"), Style::titleSize);
    title->setContentsMargins(0, 0, 0, wholePoints(Style::titleGap));
    column->addWidget(title);

    auto* live = new Panel(Style::panelRadius, [](const DashboardPalette& palette) {
        return std::pair{std::optional(palette.card2), std::optional<QColor>()};
    });
    auto* liveLayout = new QVBoxLayout(live);
    liveLayout->setContentsMargins(wholePoints(Style::panelPadding));
    liveLayout->addWidget(new DashboardText(dialog.live, Style::textSize, QFont::Normal, &DashboardPalette::muted));
    column->addWidget(live);
    column->addSpacing(wholePoints(Style::sectionGap));

    // Both callbacks work on m_draft through this, so the group sees the draft as it is at each
    // key press or click.
    m_group = new CompareOptionGroup(
        dialog.options, [this](CompareKind kind) { choose(kind); },
        [this](qint64 step) { return m_draft.neighbor(step); });
    m_group->setAccessibleName(text("health.compare.title"));
    column->addWidget(m_group);
    column->addSpacing(wholePoints(Style::sectionGap));

    auto* days = new QWidget;
    auto* dayRow = new QHBoxLayout(days);
    dayRow->setContentsMargins(0, 0, 0, 0);
    dayRow->setSpacing(wholePoints(Style::daySpacing));
    m_from = new DayField(text("health.compare.fromLabel"), m_draft.fromDay, dialog.locale);
    m_to = new DayField(text("health.compare.toLabel"), m_draft.toDay, dialog.locale);
    // A picked day goes through the full refresh(), so the chosen option, the error and the
    // confirm button follow the edit at once.
    connect(m_from, &DayField::dayPicked, this, [this](const QString& day) {
        m_draft.editFrom(day);
        refresh();
    });
    connect(m_to, &DayField::dayPicked, this, [this](const QString& day) {
        m_draft.editTo(day);
        refresh();
    });
    dayRow->addWidget(m_from, 1, Qt::AlignTop);
    dayRow->addWidget(m_to, 1, Qt::AlignTop);
    column->addWidget(days);

    m_error =
        new DashboardText(text("health.compare.invalid"), Style::errorSize, QFont::Normal, &DashboardPalette::danger);
    m_error->setContentsMargins(0, wholePoints(Style::errorGap), 0, 0);
    column->addWidget(m_error);
    column->addSpacing(wholePoints(Style::buttonsGap));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(wholePoints(Style::buttonSpacing));
    buttons->addStretch(1);
    // Closes without applying, and the edits remain in the draft.
    auto* cancel = new DashboardButton(ButtonLabel::of(text("health.compare.cancel")), DialogButtonStyle{false},
                                       [this] { m_onClose(); });
    m_confirm = new DashboardButton(ButtonLabel::of(text("health.compare.confirm")), DialogButtonStyle{true},
                                    [this] { apply(); });
    for (DashboardButton* button : {cancel, m_confirm}) {
        button->setPointingHand(true);
        button->ringActivating(Shape::capsule(), DashboardFocusRingStyle::outlineButton);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    // Focus given to the dialog lands on the option group.
    setFocusProxy(m_group);
    // Comes last because refresh() touches the group, both fields, the error and the confirm
    // button.
    refresh();
}

bool CompareDialog::showsError() const { return m_draft.showsError(); }

// Both conditions must hold: valid days and a kind that can be selected. The error text has its
// own question to the draft, so the two need not change together.
bool CompareDialog::canApply() const { return !m_draft.isInvalid() && m_draft.isSelectable(m_draft.kind); }

void CompareDialog::choose(CompareKind kind)
{
    // Clicks, arrow keys and assistive presses end up here, so this is the one place that refuses
    // a kind the draft cannot select.
    if (!m_draft.isSelectable(kind))
        return;
    m_draft.pick(kind);
    refresh();
}

void CompareDialog::apply()
{
    // Checked again here, so the rule does not rest on the button's state alone.
    if (!canApply())
        return;
    // The request is taken from the draft before closing. m_onClose() stays last because it may
    // destroy the dialog, and nothing here uses a member after it.
    BramwickUI::startTask(m_store.applyCompare(m_draft.request()));
    m_onClose();
}

void CompareDialog::refresh()
{
    m_group->show(m_draft.kind);
    m_from->setDay(m_draft.fromDay);
    m_to->setDay(m_draft.toDay);
    m_error->setVisible(m_draft.showsError());
    m_confirm->setControlEnabled(canApply());
    // The hand cursor was set for both buttons at construction, so it has to be withdrawn while
    // confirming is not possible.
    m_confirm->setPointingHand(canApply());
}

void CompareDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The exchange lets the first show through and stops later ones, so hiding and showing the
    // dialog again does not move the focus.
    if (std::exchange(m_focusedOnce, true))
        return;
    // The options take the focus once the dialog is on screen.
    QTimer::singleShot(0, m_group, [group = m_group] { group->setFocus(Qt::OtherFocusReason); });
}

} // namespace DodiZavudiUI

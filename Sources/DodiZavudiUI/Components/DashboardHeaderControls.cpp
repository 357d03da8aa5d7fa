/*
 * Builds the dashboard header's row of buttons and keeps it in step with the store and the last
 * view given to setView. A new view, or a change of the editing flag, goes to rebuild, which
 * compares a text signature of what the row offers and either replaces the controls or only calls
 * refresh. The other connected store signals go straight to refresh, which changes the existing
 * buttons in place. Nothing is built until the first setView, because rebuild returns without a
 * view. Clicks start tasks on the store or run the callbacks given to the constructor.
 */
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include "BramwickUI/ArrowKeyGroup.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;

namespace {

// The button is created without a parent, so the caller has to put it into a layout, which then
// gives it one.
DashboardButton* capsule(const ButtonLabel& label, bool active, std::function<void()> action)
{
    auto* button = new DashboardButton(label, CapsuleButtonStyle{active}, std::move(action));
    button->setPointingHand(true);
    button->ringActivating(Shape::capsule());
    return button;
}

} // namespace

// The active comparison is read only here. A changed chip text is part of the signature in
// rebuild, so it arrives as a new CompareChip, not as an update to this one.
CompareChip::CompareChip(DashboardStore& store, const DodiZavudiKit::DashboardCompare::Active& active,
                         std::function<void()> openCompare, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Holds the chip at its size hint, so the row around it cannot stretch the capsule painted
    // behind the two buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_chip = capsule(ButtonLabel::of(QStringLiteral("⇄ ") + active.chip), true, std::move(openCompare));
    m_chip->setToolTip(store.text(QStringLiteral("health.compare.edit")));
    m_chip->setAccessibleName(active.chip);
    m_chip->setAccessibleDescription(m_chip->toolTip());
    m_clear = new DashboardButton(ButtonLabel::of(QStringLiteral("✕")), PlainButtonStyle{CompareChipStyle::clearSize},
                                                  [this] { BramwickUI::startTask(m_store.clearCompare()); });
    m_clear->setContentsMargins(BramwickUI::wholePoints(CompareChipStyle::clearPadding));
    m_clear->setPointingHand(true);
    m_clear->ringActivating(Shape::capsule());
    m_clear->setToolTip(store.text(QStringLiteral("health.compare.clear")));
    m_clear->setAccessibleName(m_clear->toolTip());
    // The clear glyph brightens under the pointer.
    m_clear->setExtraOpacity(CompareChipStyle::clearRestOpacity);
    connect(m_clear, &DashboardControl::hoveredChanged, this,
            [this](bool hovered) { m_clear->setExtraOpacity(hovered ? 1 : CompareChipStyle::clearRestOpacity); });
    layout->addWidget(m_chip);
    layout->addWidget(m_clear);
    // Sets the first enabled state; later changes come through DashboardHeaderControls::refresh,
    // as the chip connects to no store signal itself.
    refresh();
}

void CompareChip::refresh()
{
    const bool enabled = m_store.canEditCompare();
    m_chip->setControlEnabled(enabled);
    m_clear->setControlEnabled(enabled);
}

// One capsule is painted behind both buttons so that they look like a single chip. The palette is
// read at each paint rather than kept.
void CompareChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BramwickUI::Painting::fill(painter, Shape::capsule(), QRectF(rect()), paletteOf(this).card2);
}

DashboardHeaderControls::DashboardHeaderControls(DashboardStore& store, ShowSettings showSettings,
                                                 std::function<void()> openCompare, QWidget* parent)
    : QWidget(parent), m_store(store), m_showSettings(std::move(showSettings)), m_openCompare(std::move(openCompare)),
      m_periodKeys(new BramwickUI::ArrowKeyGroup(this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The flow layout sits on an inner widget, which leaves the outer layout free to take a host's
    // own controls as well.
    auto* row = new QWidget;
    m_layout = new FlowLayout(DashboardHeaderControlsStyle::spacing, DashboardHeaderControlsStyle::spacing, false, row);
    outer->addWidget(row);
    // These signals can change only the state or label of controls that already exist, so
    // refreshing in place is enough.
    for (auto signal :
         {&DashboardStore::daysChanged, &DashboardStore::loadingChanged, &DashboardStore::syncingChanged,
          &DashboardStore::lumoWritesChanged, &DashboardStore::fetchGateReadyChanged, &DashboardStore::demoBusyChanged})
        connect(&store, signal, this, [this] { refresh(); });
    // Editing swaps the customize button for reset and done, which needs other controls and so a
    // rebuild.
    connect(&store, &DashboardStore::editingLayoutChanged, this, [this] { rebuild(); });
}

void DashboardHeaderControls::setView(const DodiZavudiKit::DashboardView& view)
{
    // Kept as a copy because a change of the editing flag rebuilds later from the same view.
    m_view = view;
    rebuild();
}

// Gives null for a name the row does not hold at the moment; refresh relies on this to skip
// missing buttons.
DashboardButton* DashboardHeaderControls::button(const QString& name) const { return m_named.value(name); }

// Registers the button under a name for later lookup and hands it to the row. Adding a name twice
// leaves both buttons in the row, but the lookup finds the later one.
DashboardButton* DashboardHeaderControls::add(const QString& name, DashboardButton* button)
{
    m_named.insert(name, button);
    m_layout->addWidget(button);
    return button;
}

void DashboardHeaderControls::clear()
{
    // Taking an item out of a layout does not delete its widget, so both are deleted here.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    delete m_hostControls;
    m_hostControls = nullptr;
    // The lists below hold plain pointers to widgets that were just deleted, so they must be
    // emptied before refresh runs again.
    m_periods.clear();
    m_periodKeys->clear();
    m_named.clear();
    m_chip = nullptr;
}

void DashboardHeaderControls::rebuild()
{
    if (!m_view)
        return;
    const DodiZavudiKit::DashboardView& view = *m_view;
    // What the row offers; an unchanged offer keeps the controls (and their focus and hover).
    QStringList shape;
    // Both the days and the label count, so a range that is only relabelled also leads to new
    // buttons.
    for (const DodiZavudiKit::DashboardRange& range : view.ranges)
        shape << QString::number(range.days) + QLatin1Char('=') + range.label;
    // The comparison has three forms here: blank when the view has none, "open" when one can be
    // started, and the chip's text when one is active.
    shape << (view.compare ? (view.compare->active ? view.compare->active->chip : QStringLiteral("open")) : QString())
              << QString::number(m_store.editingLayout())
              << (view.edit ? view.edit->reset + view.edit->done : QString());
    const SurfaceHooksRef hooks = hooksOf(this);
    const bool hostControls = hooks && hooks->headerControls;
    // While the rest of the offer stays the same, a host gets its controls replaced only by
    // changing headerControlsKey.
    shape << (hostControls ? QStringLiteral("host:") + hooks->headerControlsKey : QString());
    // One range of 7 days labelled "Week", a comparison that is not active, no editing and no host
    // controls give the lines "7=Week", "open", "0" and two blank ones.
    const QString joined = shape.join(QLatin1Char('\n'));
    // Host controls leave the flow layout empty, so either of the two counts as an existing build.
    if (joined == m_shape && (m_layout->count() > 0 || m_hostControls)) {
        refresh();
        return;
    }
    m_shape = joined;
    clear();

    // The host's widget stands in for the whole row, including sync and settings. It belongs to
    // this widget from here on and is deleted in clear. As no named button, period or chip exists
    // then, refresh does nothing for it, and it has to follow the store by itself.
    if (hostControls) {
        m_hostControls = hooks->headerControls(m_store, view, m_openCompare);
        static_cast<QVBoxLayout*>(layout())->addWidget(m_hostControls);
        return;
    }
    const auto text = [this](const char* key) { return m_store.text(QString::fromLatin1(key)); };
    for (const DodiZavudiKit::DashboardRange& range : view.ranges) {
        // A copy for the click action, which runs long after the loop variable is gone.
        const qint64 days = range.days;
        DashboardButton* period = add(QStringLiteral("period.") + QString::number(days),
                                                     capsule(ButtonLabel::of(range.label), false, [this, days] {
                                                         BramwickUI::startTask(m_store.selectDays(days));
                                                     }));
        period->setAccessibleName(text("macos.dashboard.range") + QStringLiteral(": ") + range.label);
        // Read back by refresh to find the period that matches the store's days.
        period->setProperty("days", days);
        m_periods.append(period);
        m_periodKeys->addMember(period);
    }
    // A view without a comparison gets neither the chip nor the open button. The chip is kept in
    // m_chip, while the open button is found by its name.
    if (view.compare) {
        if (const auto& active = view.compare->active) {
            m_chip = new CompareChip(m_store, *active, m_openCompare);
            m_layout->addWidget(m_chip);
        } else {
            add(QStringLiteral("compare"), capsule(ButtonLabel::of(text("health.compare.open")), false, m_openCompare));
        }
    }
    if (m_store.editingLayout()) {
        // The editing flag comes from the store and the texts from the view, so editing may be on
        // while the view has no edit part; the store's texts fill in then.
        const QString reset = view.edit ? view.edit->reset : text("health.layout.reset");
        const QString done = view.edit ? view.edit->done : text("health.layout.done");
        add(QStringLiteral("reset"), capsule(ButtonLabel::of(reset), false, [this] { askReset(); }));
        add(QStringLiteral("done"), capsule(ButtonLabel::of(done), true,
                                            [this] { BramwickUI::startTask(m_store.finishEditing()); }));
    } else {
        // The hooks are looked up at the click, not when the button is built, so a customize hook
        // set or removed in between is respected.
        add(QStringLiteral("customize"), capsule(ButtonLabel::of(text("health.layout.customize")), false, [this] {
            if (const SurfaceHooksRef current = hooksOf(this); current && current->customize)
                current->customize();
            else
                BramwickUI::startTask(m_store.startEditing());
        }));
    }
    // The label is left blank because the refresh at the end of this method chooses it.
    DashboardButton* sync = add(QStringLiteral("sync"), capsule(ButtonLabel::of(QString()), true,
                                                                [this] { BramwickUI::startTask(m_store.sync()); }));
    sync->setContentsMargins(BramwickUI::wholePoints(DashboardHeaderControlsStyle::syncLeading), 0, 0, 0);
    DashboardButton* settings =
        add(QStringLiteral("settings"), capsule(ButtonLabel::ofSymbol(QStringLiteral("gearshape")), false, [this] {
            m_showSettings(SettingsSection::allgemein);
        }));
    settings->setToolTip(text("health.settings.open"));
    settings->setAccessibleName(settings->toolTip());
    // The new controls have no state yet: this marks the active period, sets what is enabled and
    // fills in the sync label.
    refresh();
}

// Touches only controls that exist, so it may run before the first rebuild or while host controls
// are shown.
void DashboardHeaderControls::refresh()
{
    const bool busy = m_store.loading() || m_store.syncing();
    for (DashboardButton* period : std::as_const(m_periods)) {
        // With 30 days in the store and periods of 7, 30 and 90, only the second is drawn active,
        // announced as selected and made the current one for the arrow keys. If none matches, the
        // group is not told of a new current one.
        const bool active = m_store.days() == period->property("days").toLongLong();
        period->setStyle(CapsuleButtonStyle{active});
        period->setAccessibleSelected(active);
        if (active)
            m_periodKeys->setCurrent(period);
        period->setControlEnabled(!busy);
    }
    if (DashboardButton* compare = button(QStringLiteral("compare")))
        compare->setControlEnabled(m_store.canEditCompare());
    if (m_chip)
        m_chip->refresh();
    if (DashboardButton* sync = button(QStringLiteral("sync"))) {
        const bool canStart = m_store.canStartSync();
        // The label follows syncing(), while whether the button can be used follows
        // canStartSync(), so it may offer a sync and still be dimmed.
        sync->setLabel(ButtonLabel::of(
            m_store.text(m_store.syncing() ? QStringLiteral("health.syncing") : QStringLiteral("health.sync"))));
        sync->setPointingHand(canStart);
        sync->setControlEnabled(canStart);
        sync->setExtraOpacity(canStart ? 1 : DashboardHeaderControlsStyle::syncUnavailableOpacity);
        sync->setToolTip(m_store.lumoWrites() ? m_store.text(QStringLiteral("macos.link.syncPausedHelp")) : QString());
    }
}

void DashboardHeaderControls::askReset()
{
    // The pointer is a QPointer and the box deletes itself on closing, so this guard lifts without
    // any reset and no second box can open meanwhile.
    if (m_confirmReset)
        return;
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, m_store.text(QStringLiteral("health.layout.resetConfirm")),
                                                          m_store.text(QStringLiteral("health.layout.resetConfirm")),
                                                                       QMessageBox::NoButton, this);
    // Shows the texts literally; by default a message box may take text that looks like markup as
    // rich text.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* reset =
        box->addButton(m_store.text(QStringLiteral("health.layout.resetDo")), QMessageBox::DestructiveRole);
    box->addButton(m_store.text(QStringLiteral("health.import.cancel")), QMessageBox::RejectRole);
    // The box is still alive here, since deletion on close is deferred to the event loop. Cancel
    // or Escape leaves another clicked button, or none, and the layout stays as it is.
    connect(box, &QMessageBox::finished, this, [this, box, reset] {
        if (box->clickedButton() == reset)
            BramwickUI::startTask(m_store.resetLayout());
    });
    m_confirmReset = box;
    // Returns at once; the answer arrives through the finished signal above.
    box->open();
}

} // namespace DodiZavudiUI

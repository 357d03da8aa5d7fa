/*
 * Draws the way from the training home to the current level from what the training store holds.
 * rebuild() asks crumbs() for the list once and derives the back button, the full row and the
 * compact row from it. The bar keeps no copy of the path: a click asks the store to change level,
 * and the store's signals lead back to rebuild().
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingPathBar.h"

#include "BramwickUI/KitAccessible.h"
#include "BramwickUI/Layout/ViewThatFits.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/ClearLayout.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/WindowDragArea.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingCrumbButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>

namespace DodiZavudiUI {

using DodiZavudiKit::TrainingCrumb;
using DodiZavudiKit::TrainingLevel;
using DodiZavudiKit::TrainingPageLayout;
using DodiZavudiKit::TrainingPath;

TrainingPathBar::TrainingPathBar(DodiZavudiKit::DashboardStore& store, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(TrainingPathBarStyle::spacing));
    blocksWindowDrag(this);
    DodiZavudiKit::TrainingStore* training = &store.training();
    // The level alone does not settle the path: a workout's title comes from the sport page's
    // list, the home's list or the detail, so each of these answers can change a label while the
    // level stays the same.
    for (const auto signal :
         {&DodiZavudiKit::TrainingStore::levelChanged, &DodiZavudiKit::TrainingStore::homeChanged,
          &DodiZavudiKit::TrainingStore::sportPageChanged, &DodiZavudiKit::TrainingStore::detailChanged})
        connect(training, signal, this, &TrainingPathBar::rebuild);
    // The signals report later changes only. This first call also sets m_paths, which
    // shownCrumbs() uses without a null check.
    rebuild();
}

// Collects the names the level needs before TrainingPath puts them in order: a sport level needs
// the sport's name, a workout level the sport's and the workout's. On the home both stay empty.
QList<TrainingCrumb> TrainingPathBar::crumbs() const
{
    const DodiZavudiKit::TrainingStore& training = m_store.training();
    const TrainingLevel& level = training.level();
    std::optional<QString> sport;
    if (level.kind == TrainingLevel::Kind::sport)
        sport = level.id;
    else if (level.kind == TrainingLevel::Kind::workout)
        sport = level.sport;

    std::optional<QString> workoutTitle;
    if (level.kind == TrainingLevel::Kind::workout) {
        // An answer that has not arrived counts as an empty list, so the sport page's list is
        // first and the home's second in either case.
        const QList<QList<DodiZavudiKit::WorkoutListEntry>> lists{
            training.sportPage() ? training.sportPage()->list : QList<DodiZavudiKit::WorkoutListEntry>(),
            training.home() ? training.home()->list : QList<DodiZavudiKit::WorkoutListEntry>()};
        // The store may still hold the detail of another workout. If A's detail is there while the
        // level is B, the starts differ and A's title is not passed on as B's.
        std::optional<QString> detailTitle;
        if (training.detail() && training.detail()->start == level.id)
            detailTitle = training.detail()->title;
        workoutTitle = TrainingPageLayout::workoutLabel(level.id, lists, detailTitle);
    }
    std::optional<QString> sportName;
    if (sport)
        sportName = m_store.text(TrainingPageLayout::sportLabelKey(*sport));
    return TrainingPath::crumbs(level, m_store.text(QStringLiteral("macos.family.page.workout")), sportName,
                                                    workoutTitle);
}

namespace {

// The "›" between crumbs: painted, so it is never read out, not even while it is being made.
class PathSeparator : public QWidget, public BramwickUI::KitAccessible {
public:
    PathSeparator() : m_font(BramwickUICore::systemFont(TrainingPathBarStyle::separatorSize, QFont::DemiBold)) {}

    // Measured with the same font and flag that paintEvent() draws with; change them together or
    // the glyph may be cut off.
    QSize sizeHint() const override { return QFontMetrics(m_font).size(Qt::TextSingleLine, glyph()); }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(m_font);
        // The colour is looked up at each paint, so a repaint is enough to follow a changed
        // palette.
        painter.setPen(paletteOf(this).muted);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, glyph());
    }

private:
    static QString glyph() { return QStringLiteral("›"); }

    QFont m_font;
};

} // namespace

void TrainingPathBar::rebuild()
{
    // The click or shortcut that changed the level may be running in the old buttons: they go later.
    clearLayout(layout());
    const QList<TrainingCrumb> all = crumbs();
    if (const std::optional<TrainingCrumb> back = TrainingPath::back(all))
        static_cast<QHBoxLayout*>(layout())->addWidget(backButton(*back), 0, Qt::AlignVCenter);
    // Both rows are built in full, each with its own crumb buttons. The full path comes first, the
    // compact one is the fallback.
    m_paths = new BramwickUI::ViewThatFits({path(all), path(TrainingPath::compact(all))});
    m_paths->setAccessibleName(m_store.text(QStringLiteral("macos.training.path")));
    // Stretch 1 against the back button's 0 gives the path the spare width. The cast is needed
    // because QLayout has no addWidget() with stretch and alignment; the constructor made this
    // layout a QHBoxLayout.
    static_cast<QHBoxLayout*>(layout())->addWidget(m_paths, 1, Qt::AlignVCenter);
}

// The crumb only supplies the name. The click goes through handleEscape(), as Escape and the back
// swipe on TrainingPage do, so all three go up the same way.
DashboardButton* TrainingPathBar::backButton(const TrainingCrumb& crumb)
{
    const QString text = m_store.text(QStringLiteral("macos.training.back"), {{QStringLiteral("name"), crumb.label}});
    ButtonLabel label = ButtonLabel::of(crumb.label);
    using Style = TrainingPathBarStyle;
    label.font = BramwickUICore::systemFont(Style::backSize, QFont::DemiBold);
    label.lead =
        ButtonLabel::Lead{QStringLiteral("‹"), BramwickUICore::systemFont(Style::backChevronSize, QFont::DemiBold),
                                         Style::backChevronSpacing};
    auto* button = new DashboardButton(label, OutlineButtonStyle{}, [this] { m_store.training().handleEscape(); });
    button->setPointingHand(true);
    button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
    button->setToolTip(text + QStringLiteral(" (Ctrl+[)"));
    button->setAccessibleName(text);
    // As the button's child, the shortcut goes when the button goes; leftovers on the same key
    // would make it ambiguous in Qt. The tooltip spells the key out by hand, so change both
    // together.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), button);
    connect(shortcut, &QShortcut::activated, button, &DashboardButton::trigger);
    return button;
}

QWidget* TrainingPathBar::path(const QList<TrainingCrumb>& crumbs)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(TrainingPathBarStyle::crumbSpacing));
    // With three crumbs, separators come before indexes 1 and 2, and index 2 is flagged as the
    // last. An empty list leaves just the stretch.
    for (qsizetype i = 0; i < crumbs.size(); ++i) {
        if (i >= 1) {
            layout->addWidget(new PathSeparator, 0, Qt::AlignVCenter);
        }
        // Copied, because the click comes long after the list passed in is gone.
        const TrainingLevel target = crumbs[i].target;
        layout->addWidget(
            new TrainingCrumbButton(crumbs[i], i == crumbs.size() - 1,
                                    [this, target] { BramwickUI::startTask(m_store.training().go(target)); }),
            0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return row;
}

// Searches only the row shown now, as the other row has crumb buttons too. The pointers hold until
// the next rebuild().
QList<TrainingCrumbButton*> TrainingPathBar::shownCrumbs() const
{
    return m_paths->shown()->findChildren<TrainingCrumbButton*>();
}

} // namespace DodiZavudiUI

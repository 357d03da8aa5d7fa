#include "DodiZavudiUI/Dashboard/Training/TrainingPathBar.h"

#include "BramwickUI/Layout/ViewThatFits.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/WindowDragArea.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingCrumbButton.h"

#include <QHBoxLayout>
#include <QShortcut>

namespace DodiZavudiUI {

using DodiZavudiKit::TrainingCrumb;
using DodiZavudiKit::TrainingLevel;
using DodiZavudiKit::TrainingPageLayout;
using DodiZavudiKit::TrainingPath;

TrainingPathBar::TrainingPathBar(DodiZavudiKit::DashboardStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    blocksWindowDrag(this);
    DodiZavudiKit::TrainingStore* training = &store.training();
    for (const auto signal : {&DodiZavudiKit::TrainingStore::levelChanged, &DodiZavudiKit::TrainingStore::homeChanged,
                              &DodiZavudiKit::TrainingStore::sportPageChanged,
                              &DodiZavudiKit::TrainingStore::detailChanged})
        connect(training, signal, this, &TrainingPathBar::rebuild);
    rebuild();
}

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
        const QList<QList<DodiZavudiKit::WorkoutListEntry>> lists{
            training.sportPage() ? training.sportPage()->list : QList<DodiZavudiKit::WorkoutListEntry>(),
            training.home() ? training.home()->list : QList<DodiZavudiKit::WorkoutListEntry>()};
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

void TrainingPathBar::rebuild()
{
    delete m_back;
    delete m_paths;
    m_back = nullptr;
    const QList<TrainingCrumb> all = crumbs();
    if (const std::optional<TrainingCrumb> back = TrainingPath::back(all)) {
        m_back = backButton(*back);
        static_cast<QHBoxLayout*>(layout())->addWidget(m_back, 0, Qt::AlignVCenter);
    }
    m_paths = new BramwickUI::ViewThatFits({path(all), path(TrainingPath::compact(all))});
    m_paths->setAccessibleName(m_store.text(QStringLiteral("macos.training.path")));
    static_cast<QHBoxLayout*>(layout())->addWidget(m_paths, 1, Qt::AlignVCenter);
}

DashboardButton* TrainingPathBar::backButton(const TrainingCrumb& crumb)
{
    const QString text = m_store.text(QStringLiteral("macos.training.back"), {{QStringLiteral("name"), crumb.label}});
    auto* button = new DashboardButton(ButtonLabel::of(QStringLiteral("‹ ") + crumb.label), OutlineButtonStyle{},
                                       [this] { m_store.training().handleEscape(); });
    button->setPointerHand(true);
    button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
    button->setToolTip(text + QStringLiteral(" (Ctrl+[)"));
    button->setAccessibleName(text);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), button);
    connect(shortcut, &QShortcut::activated, button, &DashboardButton::trigger);
    return button;
}

QWidget* TrainingPathBar::path(const QList<TrainingCrumb>& crumbs)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (qsizetype i = 0; i < crumbs.size(); ++i) {
        if (i >= 1) {
            auto* separator = new DashboardText(QStringLiteral("›"), 19.2, QFont::DemiBold, &DashboardPalette::muted);
            layout->addWidget(separator, 0, Qt::AlignVCenter);
        }
        const TrainingLevel target = crumbs[i].target;
        layout->addWidget(new TrainingCrumbButton(crumbs[i], i == crumbs.size() - 1, [this, target] {
            BramwickUI::startTask(m_store.training().go(target));
        }), 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return row;
}

QList<TrainingCrumbButton*> TrainingPathBar::shownCrumbs() const
{
    return m_paths->shown()->findChildren<TrainingCrumbButton*>();
}

} // namespace DodiZavudiUI

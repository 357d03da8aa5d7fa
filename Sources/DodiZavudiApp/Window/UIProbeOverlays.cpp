/*
 * Takes a JSON snapshot of what lies over a window by searching its widget tree afresh on each
 * call, so nothing has to be kept in step with the interface. Two walks up the parents relate each
 * info button to the control and the modal around it. One press test serves both the entry of a
 * button and the closing list of pressed controls.
 */
#include "DodiZavudiApp/Window/UIProbeOverlays.h"

#include "BramwickUI/ClickableControl.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/DashboardModal.h"
#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Components/InfoPopupLayer.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

#include <QJsonArray>

namespace DodiZavudiApp {

namespace {

// Joins kind and id into one text, so a sport with the id "run" gives "sport:run". The empty text
// at the end is reached only by a value outside the three kinds.
QString levelName(const DodiZavudiKit::TrainingLevel& level)
{
    switch (level.kind) {
    case DodiZavudiKit::TrainingLevel::Kind::home:
        return QStringLiteral("home");
    case DodiZavudiKit::TrainingLevel::Kind::sport:
        return QStringLiteral("sport:") + level.id;
    case DodiZavudiKit::TrainingLevel::Kind::workout:
        return QStringLiteral("workout:") + level.id;
    }
    return {};
}

// Whether a clickable control is drawn pressed; none for any other widget.
std::optional<bool> pressedLook(const QWidget* widget)
{
    if (const auto* control = qobject_cast<const DodiZavudiUI::DashboardControl*>(widget))
        return control->isPressed();
    if (const auto* control = qobject_cast<const BramwickUI::ClickableControl*>(widget))
        return control->isPressed();
    // Empty is not the same as false here: enclosingControl relies on the difference to recognise
    // a control that isn't pressed.
    return std::nullopt;
}

// Finds the nearest clickable control above the widget, or null. The walk starts at the parent, so
// a widget that is itself clickable doesn't count as its own surroundings. The test asks whether
// there is a press state, not whether it is true, so an unpressed control ends the walk too.
const QWidget* enclosingControl(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (pressedLook(up))
            return up;
    return nullptr;
}

bool insideModal(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const DodiZavudiUI::DashboardModal*>(up))
            return true;
    return false;
}

} // namespace

QJsonObject screenRect(const QWidget& widget)
{
    // Mapping the widget's own corner takes in every parent's offset: a button at (10, 20) in a
    // window whose contents start at (100, 200) gives (110, 220).
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    return {{QStringLiteral("x"), origin.x()}, {QStringLiteral("y"), origin.y()},
                                                {QStringLiteral("width"), widget.width()},
                                                 {QStringLiteral("height"), widget.height()}};
}

QJsonObject overlayState(const QWidget& window, const DodiZavudiKit::DashboardStore* dashboard)
{
    QJsonObject state;
    QString popup;
    // Should several layers have an open popup, the last one found gives the title; with none, the
    // text stays empty.
    for (auto* layer : window.findChildren<DodiZavudiUI::InfoPopupLayer*>())
        if (layer->isVisible() && layer->controller().open())
            popup = layer->controller().open()->help.title;
    state.insert(QStringLiteral("popup"), popup);
    int modals = 0;
    // isVisible is false while any ancestor is hidden, so a modal on a hidden page doesn't count.
    for (const auto* modal : window.findChildren<DodiZavudiUI::DashboardModal*>())
        modals += modal->isVisible() ? 1 : 0;
    state.insert(QStringLiteral("modals"), modals);
    // Without a dashboard the key is left out altogether.
    if (dashboard)
        state.insert(QStringLiteral("trainingLevel"), levelName(dashboard->training().level()));

    QJsonArray buttons;
    for (const auto* button : window.findChildren<DodiZavudiUI::InfoButton*>()) {
        if (!button->isVisible())
            continue;
        QJsonObject entry = screenRect(*button);
        entry.insert(QStringLiteral("name"), button->accessibleName());
        entry.insert(QStringLiteral("inModal"), insideModal(button));
        const QWidget* control = enclosingControl(button);
        entry.insert(QStringLiteral("inControl"), control != nullptr);
        // The dereference relies on enclosingControl returning only widgets for which pressedLook
        // has a value, and on the null test coming first.
        entry.insert(QStringLiteral("controlPressed"), control && *pressedLook(control));
        buttons.append(entry);
    }
    state.insert(QStringLiteral("infoButtons"), buttons);
    QJsonArray pressed;
    // Goes through all widgets, not just those around info buttons. value_or turns "not a control"
    // into "not pressed".
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisible() && pressedLook(widget).value_or(false))
            pressed.append(widget->accessibleName());
    state.insert(QStringLiteral("pressed"), pressed);
    return state;
}

} // namespace DodiZavudiApp

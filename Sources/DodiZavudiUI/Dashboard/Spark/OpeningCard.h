#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

// A widget card that is one element for assistive technology: its whole rectangle takes the click.
// Only a card with an action is a button, shows the pointing hand and runs the action on a click or
// the default accessibility action; without one a click does nothing. Children that ignore clicks pass
// them on to the card. A card with an action is also a Tab stop that opens with Space or Return and
// shows a focus ring over its content.
class OpeningCard : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    explicit OpeningCard(QWidget* parent = nullptr);

    // None makes the card inert.
    void setOpenAction(std::function<void()> action);
    bool opens() const { return bool(m_open); }

    QAccessible::Role accessibleRole() const override;
    bool accessiblePress() override;
    // The dashboard card's corner radius.
    static constexpr double ringRadius = 12;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FocusRingLook ringLook() const;

    std::function<void()> m_open;
    bool m_pressed = false;
};

} // namespace DodiZavudiUI

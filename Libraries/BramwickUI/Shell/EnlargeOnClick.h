#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUI/Shell/ZoomController.h"

#include <QObject>

namespace BramwickUI {

// Watches one view below a zoom host: while a controller is in its environment, the view shows a
// badge under the pointer or keyboard focus, takes clicks, Space and Return, and opens its larger
// content. To assistive technology it is then a button named after the view (or the title) with the
// zoom hint, whose press opens the content.
class EnlargeOnClick : public QObject, public KitAccessible {
    Q_OBJECT

public:
    EnlargeOnClick(QWidget* view, const QString& title, ZoomController::Builder make);
    QWidget* view() const { return m_view; }
    ZoomController* controller() const;
    QString hint() const;
    QString title() const { return m_title; }

    // Opens the larger content; false below no host.
    bool open();

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePress() override { return open(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followHost();
    void showBadge(bool on);

    QWidget* m_view;
    QString m_title;
    ZoomController::Builder m_make;
    QWidget* m_badge;
    bool m_hover = false;
    bool m_hosted = false;
    Qt::FocusPolicy m_ownFocusPolicy = Qt::NoFocus;
};

} // namespace BramwickUI

#pragma once

#include "BramwickUI/Shell/ZoomController.h"

#include <QObject>

namespace BramwickUI {

// Watches one view below a zoom host: while a controller is in its environment, the view shows a
// badge under the pointer, takes clicks and opens its larger content.
class EnlargeOnClick : public QObject {
    Q_OBJECT

public:
    EnlargeOnClick(QWidget* view, const QString& title, ZoomController::Builder make);
    QWidget* badge() const { return m_badge; }
    ZoomController* controller() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_view;
    QString m_title;
    ZoomController::Builder m_make;
    QWidget* m_badge;
};

} // namespace BramwickUI

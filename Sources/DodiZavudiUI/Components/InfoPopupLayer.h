#pragma once

#include "DodiZavudiUI/Components/InfoPopupController.h"

#include <QPointer>

#include <QWidget>
#include <functional>

#include <memory>

namespace DodiZavudiUI {

class InfoPopupBox;

// Watches the window that was active when the popup opened: the user's own wheel scrolling there (not
// its momentum) closes the popup and still scrolls. Events of other windows pass untouched. It leaves
// with the popup.
class EventMonitorBox : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~EventMonitorBox() override { stop(); }

    void start(std::function<void()> close);
    void stop();
    bool running() const { return m_running; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_close;
    bool m_running = false;
};

// The one popup of a dashboard, laid over the whole root above all content. It owns the controller
// and hands it down as infoPopup. While a popup is open it catches clicks beside the box, and Escape
// in its window closes it before anything under it sees the key.
class InfoPopupLayer : public QWidget {
    Q_OBJECT

public:
    explicit InfoPopupLayer(QWidget* root);

    InfoPopupController& controller() { return m_controller; }
    // The page calls it when the days, layout editing, compare dialog or chart focus change.
    void closeWhenChanged() { m_controller.close(); }
    // The open box in the layer's coordinates; empty while closed.
    QRectF popupFrame() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void place();

    InfoPopupController m_controller;
    EventMonitorBox m_monitor;
    std::optional<InfoPopupController::Entry> m_shown;
    QPointer<InfoPopupBox> m_box;
};

} // namespace DodiZavudiUI

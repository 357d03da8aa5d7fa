#pragma once

#include "DodiZavudiKit/App/Windows/AboutFit.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace DodiZavudiApp {

class CoreModel;

// Keeps the About window at its fitted content size: the first time it shows it is centred over the
// visible dashboard window as its transient (X11 and Wayland have no child windows) or on the screen,
// then grows and shrinks with its top edge kept; it closes with the dashboard window. Publishes the
// visible height of its screen for the About page's fitting.
class AboutWindowBinding : public QObject {
    Q_OBJECT

public:
    static constexpr qreal fallbackVisibleHeight = 900;

    explicit AboutWindowBinding(CoreModel& model, QObject* parent = nullptr);

    qreal visibleHeight() const { return m_visibleHeight; }
    const DodiZavudiKit::AboutFit& lastFit() const { return m_lastFit; }
    void setLastFit(const DodiZavudiKit::AboutFit& fit) { m_lastFit = fit; }
    bool isPlaced() const { return m_placed; }

    void track(QWidget* window);
    void place();

    // `frame` and the result in y-down screen coordinates.
    static QRect centered(QSize window, const QRect& frame);

Q_SIGNALS:
    void visibleHeightChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopTracking();
    void updateScreen();
    void closed();
    void watchDashboardClose(QWidget* dashboard);
    QSize targetSize() const;

    CoreModel& m_model;
    qreal m_visibleHeight;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_dashboard;
    bool m_placed = false;
    DodiZavudiKit::AboutFit m_lastFit{0, 0};
    QMetaObject::Connection m_screenWatch;
};

} // namespace DodiZavudiApp

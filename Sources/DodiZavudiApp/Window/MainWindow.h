#pragma once

#include "DodiZavudiApp/Window/DashboardWindow.h"
#include "DodiZavudiApp/Window/StartView.h"

#include <QPointer>
#include <QWidget>

namespace DodiZavudiApp {

class CoreModel;
class SurfaceChoiceRoot;

// The main window: the dashboard window while the dashboard store exists and the core neither
// stopped nor failed, otherwise the start view; both in the chosen surface.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    struct Options {
        DashboardWindow::Services dashboard;
        StartView::FeedbackButtonFactory feedbackButton;
        // Told once, when the window first shows.
        std::function<void(QWidget*)> appeared;
    };

    // The main window's size for a screen's available size (none: no screen).
    static QSize defaultSize(std::optional<QSize> visible);
    static bool showsDashboard(const CoreModel& model);

    static inline const QString geometryKey = QStringLiteral("health.window.geometry");

    MainWindow(CoreModel& model, Options options, QWidget* parent = nullptr);

    // The size and place of the last run, else the default size for the screen.
    void restorePlacement(Platform::Defaults& defaults);
    void savePlacement(Platform::Defaults& defaults) const;

    DashboardWindow* dashboardWindow() const { return m_dashboard; }
    StartView* startView() const { return m_start; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void choose();

    CoreModel& m_model;
    Options m_options;
    SurfaceChoiceRoot* m_root;
    QPointer<DashboardWindow> m_dashboard;
    QPointer<StartView> m_start;
};

} // namespace DodiZavudiApp

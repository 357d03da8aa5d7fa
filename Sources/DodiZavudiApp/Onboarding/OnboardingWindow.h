#pragma once

#include "DodiZavudiApp/Onboarding/AppMover.h"
#include "DodiZavudiApp/Onboarding/OnboardingBottomBar.h"
#include "DodiZavudiApp/Onboarding/OnboardingLeavingPicture.h"
#include "DodiZavudiApp/Onboarding/OnboardingModel.h"
#include "DodiZavudiApp/Onboarding/OnboardingMotion.h"
#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Motion/Spring.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace Platform {
class Defaults;
class Sounds;
class WindowFront;
class Workspace;
} // namespace Platform

namespace DodiZavudiApp {

class OnboardingChips;
class OnboardingFilesPreview;
class OnboardingFolderPreview;
class OnboardingStageView;
class OnboardingWelcome;

// The window a first start opens: an optional offer to move the application, the welcome in the
// night sky, the terms, a page per kind of source and a done page that opens the dashboard or the
// demo. Always dark, 720 × 680; the flow of pages is rebuilt each time the window opens.
class OnboardingWindow : public QWidget {
    Q_OBJECT

public:
    struct Setup {
        OnboardingModel* model = nullptr;
        // None: no updater waits for the terms.
        OnboardingUpdates* updates = nullptr;
        AppMoving* mover = nullptr;
        Platform::Sounds* sounds = nullptr;
        Platform::Defaults* defaults = nullptr;
        Platform::WindowFront* front = nullptr;
        Platform::Workspace* workspace = nullptr;
        OnboardingMotion motion;
        // The user's home folder, for naming the inbox folder.
        QString home;
    };

    explicit OnboardingWindow(Setup setup, QWidget* parent = nullptr);
    ~OnboardingWindow() override;

    static std::unique_ptr<DodiZavudiKit::OnboardingFlow> freshFlow(OnboardingModel& model, AppMoving& mover,
                                                                    Platform::Defaults& defaults);

    // The settings page a source's guide link opens.
    static DodiZavudiUI::SettingsSection guideSection(DodiZavudiKit::SourceID source);

    DodiZavudiKit::OnboardingFlow& flow() const { return *m_flow; }
    const OnboardingTexts& t() const { return m_t; }
    qreal camera() const { return m_camera.value(); }
    qreal pageShown() const { return m_pageShown.value(); }
    int rowsShown() const { return m_rowsShown; }
    bool moving() const { return m_moving; }
    bool moveFailed() const { return m_moveFailed; }
    bool finished() const { return m_finished; }
    QString errorLine() const;

    // The actions behind the window's buttons.
    void goBack();
    void acceptTerms();
    // The bar's main button: accepts the terms, moves on from a set-up source, or opens the dashboard.
    void proceed();
    QCoro::Task<> run(DodiZavudiKit::OnboardingSource source);
    void succeeded(DodiZavudiKit::OnboardingSource source);
    QString successText(DodiZavudiKit::OnboardingSource source) const;
    void finish(bool demo);
    void leaveMove();
    QCoro::Task<> move();
    void leaveWelcome();
    QCoro::Task<> showWelcome();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using Self = QPointer<OnboardingWindow>;

    void startFresh();
    void connectStores();
    void followFlow();
    void followStatus();
    void onPageChanged();
    // Focus on the page's first control, else the bar's main button, else the window's first control.
    void focusPage();
    void setRowsShown(int rows);
    void setPageShown(bool shown, BramwickUICore::SpringMath spring);
    void setCamera(qreal camera, BramwickUICore::SpringMath spring);
    // Makes a change of the flow inside an animation: the page layer's chips and bar, and a move scene
    // that goes, move with it; under reduce motion they change at once.
    void animate(BramwickUICore::SpringMath animation, const std::function<void()>& change);
    void rebuildScene();
    void rebuildBody();
    void letBodyLeave();
    void updateBar();
    void updateErrorLine();
    QWidget* sourcePage(DodiZavudiKit::OnboardingSource source);
    OnboardingBarContent barContent() const;
    OnboardingBarActions barActions();
    QWidget* makeMoveScene();
    QString barKey() const;
    void bringToFront();
    void closeToDashboard();
    DodiZavudiKit::OnboardingStatus currentStatus() const;
    std::optional<QString> workoutFolderName() const;

    Setup m_setup;
    OnboardingTexts m_t;
    std::unique_ptr<DodiZavudiKit::OnboardingFlow> m_flow;
    QList<QMetaObject::Connection> m_flowConnections;
    QList<QMetaObject::Connection> m_storeConnections;
    BramwickUI::Spring m_camera;
    BramwickUI::Spring m_pageShown;
    BramwickUI::Spring m_bodyEntrance;
    // The body that left, sliding out the other way.
    OnboardingLeavingPicture m_leavingBody;
    // The bar's buttons of the page that left, and the move scene, fading out inside an animation.
    OnboardingLeavingPicture m_leavingGroup;
    OnboardingLeavingPicture m_leavingMove;
    BramwickUI::Spring m_groupEntrance;
    OnboardingTransaction m_transaction;
    bool m_pageJustChanged = false;
    BramwickUI::Animation m_welcomeFade;
    int m_rowsShown = 0;
    bool m_moving = false;
    bool m_moveFailed = false;
    bool m_finished = false;
    bool m_shownOnce = false;
    bool m_bodyForward = true;

    OnboardingWelcome* m_welcome;
    OnboardingStageView* m_stage;
    QWidget* m_moveScene = nullptr;
    QWidget* m_pageLayer;
    QVBoxLayout* m_pageLayout;
    QWidget* m_chips = nullptr;
    OnboardingChips* m_chipsView = nullptr;
    QWidget* m_bodyHost;
    QWidget* m_body = nullptr;
    QLabel* m_errorLine = nullptr;
    OnboardingFolderPreview* m_folderPreview = nullptr;
    OnboardingFilesPreview* m_filesPreview = nullptr;
    OnboardingBottomBar* m_bar;
    QString m_barKey;
};

// Opens the onboarding window over the core model, or brings an open one to the front.
// The window over the running model, not yet shown; it deletes itself when closed. Accepting the terms
// starts the updater when one waits for them.
OnboardingWindow* makeOnboardingWindow(CoreModel& model, OnboardingUpdates* updates = nullptr);

} // namespace DodiZavudiApp

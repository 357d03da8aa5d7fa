#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/DashboardModal.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardPage.h"

#include <QPointer>

class QStackedLayout;

namespace DodiZavudiUI {

class DashboardButton;
class InfoPopupLayer;

class DashboardText;

// The content root's own parts: the window's drag strip, the placeholder and first-load views, and
// the compare dialog's modal box.
struct DashboardContentStyle {
    static constexpr qreal dragStripHeight = 28;
    // The onboarding placeholder's and the first-load view's text, and between it and the button.
    static constexpr qreal textSize = 16;
    static constexpr qreal spacing = 12;
    static constexpr qreal firstLoadPadding = 32;
    static constexpr double compareWidth = 448;
    static constexpr double compareTopInset = 16;
    static constexpr QMarginsF comparePadding{19.2, 17.6, 19.2, 16};
};

// Which modal the content root shows: the compare dialog wins over the chart focus view.
struct DashboardModalChoice {
    enum class Kind { none, compare, focus };
    Kind kind = Kind::none;
    std::optional<DodiZavudiKit::ChartSectionID> focus;

    static DashboardModalChoice resolve(bool compareOpen, DodiZavudiKit::WelcomeState welcome, bool hasView,
                                        bool hasCompare, bool hostShowsFocus,
                                        std::optional<DodiZavudiKit::ChartSectionID> focusOpen);
    bool operator==(const DashboardModalChoice&) const = default;
};

// The full-window backdrop of the dashboard: the drag strip unless the hooks drop it, then the
// content, on the hooks' page background or the palette's. An opaque background covers the window,
// so nothing behind it paints.
class WindowSurface : public QWidget {
    Q_OBJECT

public:
    explicit WindowSurface(QWidget* content, QWidget* parent = nullptr);
    bool showsDragStrip() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QBrush background() const;
    void followBackground();

    QWidget* m_strip;
    QMetaObject::Connection m_watch;
};

// Shown while the onboarding flow is due: a line and the button that opens it.
class OnboardingPlaceholder : public QWidget {
    Q_OBJECT

public:
    OnboardingPlaceholder(DodiZavudiKit::DashboardStore& store, std::function<void()> show, QWidget* parent = nullptr);
};

// Shown until the first answer arrives, or with the failure and a retry when it failed.
class FirstLoadView : public QWidget {
    Q_OBJECT

public:
    explicit FirstLoadView(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    DashboardText* m_message;
    DashboardButton* m_retry;
};

struct DashboardContentOptions {
    ShowSettings showSettings;
    std::function<QCoro::Task<>()> onRefresh;
    std::function<void()> onConnectHealth;
    std::optional<DodiZavudiKit::DashboardPageID> page;
    std::optional<QString> pageTitle;
    std::function<void(DodiZavudiKit::DashboardPageID)> onSelectPage;
    std::function<void()> showOnboarding;
    bool hostShowsFocus = false;
};

// What closes the open info popup when it changes: the period, layout editing, the compare dialog and
// the section in the chart focus.
struct InfoPopupResetKey {
    qint64 days = 0;
    bool editing = false;
    bool dialog = false;
    std::optional<DodiZavudiKit::ChartSectionID> focus;
    bool operator==(const InfoPopupResetKey&) const = default;
};

// The root of the dashboard window's content: the first-load view, the onboarding placeholder or
// the page by the welcome state, and the compare dialog or the chart focus view as the one modal,
// while which the page below takes no input. It holds the dashboard's one info popup.
class DashboardContent : public QWidget {
    Q_OBJECT

public:
    DashboardContent(DodiZavudiKit::DashboardStore& store, DashboardContentOptions options, QWidget* parent = nullptr);

    // The host switched pages; the title replaces the answer's in the page header.
    void setPage(std::optional<DodiZavudiKit::DashboardPageID> page, std::optional<QString> pageTitle);
    void openCompare();
    bool compareOpen() const { return m_compareOpen; }
    DashboardModalChoice modalChoice() const;

    // What the content switch shows: "firstLoad", "onboarding" or "page".
    QString shownName() const;
    DashboardPage* page() const { return m_page; }
    WindowSurface* surface() const { return m_surface; }
    InfoPopupLayer* infoPopups() const { return m_popups; }
    InfoPopupResetKey popupResetKey() const;
    // The chart section of the current answer with an id.
    std::optional<DodiZavudiKit::ChartSection> chartSection(DodiZavudiKit::ChartSectionID id) const;

private:
    void refresh();
    void refreshModal();
    void setCompareOpen(bool open);
    void resetPopupsWhenChanged();
    DashboardModal* compareModal(const DodiZavudiKit::DashboardCompare::Dialog& dialog);

    DodiZavudiKit::DashboardStore& m_store;
    DashboardContentOptions m_options;
    QStackedLayout* m_stack;
    WindowSurface* m_surface;
    FirstLoadView* m_firstLoad;
    OnboardingPlaceholder* m_onboarding = nullptr;
    DashboardPage* m_page = nullptr;
    bool m_compareOpen = false;
    DashboardModalChoice m_shownModal;
    QPointer<DashboardModal> m_modal;
    QPointer<QWidget> m_focusBeforeModal;
    InfoPopupLayer* m_popups;
    InfoPopupResetKey m_popupReset;
};

} // namespace DodiZavudiUI

#pragma once

#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace Platform {
class BundleInfo;
class Defaults;
class LaunchAtLogin;
} // namespace Platform

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class SettingsDetail;
class SettingsLabel;
class WhatsNewCard;

struct SettingsWindowOptions {
    UpdateController* updates = nullptr;
    SettingsPageMakers makers = allSettingsPages();
    // Where a dismissed release note is remembered, and the pages' defaults; none: the standard
    // defaults and bundle.
    Platform::Defaults* defaults = nullptr;
    const Platform::BundleInfo* bundle = nullptr;
    SettingsHooks hooks;
    std::function<Platform::LaunchAtLogin()> launchAtLogin;
};

// The settings window's content: the sidebar of the sixteen pages beside the selected page once the
// settings store exists; before that the failure text, the retry, or a progress indicator.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    enum class Mode { waiting, failed, retry, pages };

    using Options = SettingsWindowOptions;

    SettingsWindow(CoreModel& model, std::function<void()> showSetup, Options options = {}, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // The text of the failure and retry states.
    QString waitingText() const;
    SettingsDetail* detail() const;
    QWidget* sidebar() const;
    // The title the window takes: the selected page's once the store exists, else the app's name.
    QString title() const;

Q_SIGNALS:
    void titleChanged();

private:
    void follow();
    void buildPages();
    QString fallbackLanguage() const;

    CoreModel& m_model;
    std::function<void()> m_showSetup;
    Options m_options;
    Mode m_mode = Mode::waiting;
    QStackedLayout* m_states;
    QWidget* m_waiting;
    QWidget* m_failed;
    QWidget* m_retry;
    SettingsLabel* m_failedText;
    SettingsLabel* m_retryText;
    BramwickUI::CapsuleButtonStyle* m_retryButton;
    QPointer<QWidget> m_pages;
};

} // namespace DodiZavudiApp

#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {

class FamilyNote;
class FamilyToggleStyle;

enum class FamilyLoginState { off, on, needsApproval };

// Waiting for approval counts as on.
bool isOn(FamilyLoginState state);

struct FamilyLoginStrings {
    QString toggle;
    QString needsApproval;
    QString openLoginItems;

    static FamilyLoginStrings german();
    bool operator==(const FamilyLoginStrings&) const = default;
};

// The settings row for starting the app at login: a switch and at most two notes. It only shows the
// state its caller gives and forwards the user's choice; while a change the user started is in
// flight the switch is locked. The caller is asked to read the state again each time the application
// becomes active.
class FamilyLoginSection : public QWidget {
    Q_OBJECT

public:
    using Set = std::function<QCoro::Task<>(bool)>;

    FamilyLoginSection(FamilyLoginState state, std::optional<QString> error, std::optional<QString> unavailable,
                       FamilyLoginStrings strings, Set set, std::function<void()> refresh,
                       std::function<void()> openLoginItems = &FamilyLoginSection::openLoginItemsSettings,
                       QWidget* parent = nullptr);

    // There is no login-items pane here: the desktop's autostart folder is opened instead.
    static void openLoginItemsSettings();

    void setLoginState(FamilyLoginState state, std::optional<QString> error, std::optional<QString> unavailable);
    bool isBusy() const { return m_busy; }

private:
    void flip(bool on);
    void setBusy(bool busy);
    void apply();

    FamilyLoginState m_state;
    std::optional<QString> m_errorText;
    std::optional<QString> m_unavailableText;
    Set m_set;
    std::function<void()> m_refresh;
    bool m_busy = false;
    FamilyToggleStyle* m_toggle;
    FamilyNote* m_unavailable;
    QWidget* m_approval;
    FamilyNote* m_error;
};

} // namespace BramwickUI

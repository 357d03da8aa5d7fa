#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace Platform {

class Defaults;

struct AppearanceState {
    bool dark = false;
    bool highContrast = false;
    bool reduceMotion = false;
    bool fullKeyboardAccess = false;
    bool reduceTransparency = false;
    // Whether a sideways two-finger swipe may go back a page.
    bool swipeBetweenPages = true;

    bool operator==(const AppearanceState&) const = default;
};

// The system's appearance and accessibility settings. Dark comes from the desktop's colour scheme (the
// palette on Qt before 6.5) and full keyboard access from the tab-focus hint; Linux has no common switch
// for high contrast, reduce motion, reduce transparency and swiping between pages, so those are user settings, and a
// setting also overrides the hint.
class Appearance : public QObject {
    Q_OBJECT

public:
    static inline const QString highContrastKey = QStringLiteral("appearance.highContrast");
    static inline const QString reduceMotionKey = QStringLiteral("appearance.reduceMotion");
    static inline const QString fullKeyboardAccessKey = QStringLiteral("appearance.fullKeyboardAccess");
    static inline const QString reduceTransparencyKey = QStringLiteral("appearance.reduceTransparency");
    static inline const QString swipeBetweenPagesKey = QStringLiteral("appearance.swipeBetweenPages");

    // Reads the standard defaults.
    static Appearance& shared();

    explicit Appearance(Defaults& settings, QObject* parent = nullptr);

    AppearanceState state() const { return m_state; }
    bool dark() const { return m_state.dark; }
    bool highContrast() const { return m_state.highContrast; }
    bool reduceMotion() const { return m_state.reduceMotion; }
    bool fullKeyboardAccess() const { return m_state.fullKeyboardAccess; }
    bool reduceTransparency() const { return m_state.reduceTransparency; }
    bool swipeBetweenPages() const { return m_state.swipeBetweenPages; }

    // Pins every value, for tests; no value returns to what the system says.
    void setOverride(std::optional<AppearanceState> state);

    // The application's own choice: light or dark overrides only the dark flag; system follows the desktop.
    enum class AppChoice { system, light, dark };
    void setAppChoice(AppChoice choice);
    AppChoice appChoice() const { return m_appChoice; }

Q_SIGNALS:
    void darkChanged(bool dark);
    void highContrastChanged(bool highContrast);
    void reduceMotionChanged(bool reduceMotion);
    void fullKeyboardAccessChanged(bool fullKeyboardAccess);
    void reduceTransparencyChanged(bool reduceTransparency);
    void swipeBetweenPagesChanged(bool swipeBetweenPages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppearanceState systemState() const;
    void refresh();

    Defaults& m_settings;
    std::optional<AppearanceState> m_override;
    AppChoice m_appChoice = AppChoice::system;
    AppearanceState m_state;
};

} // namespace Platform

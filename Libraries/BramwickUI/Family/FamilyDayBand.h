#pragma once

#include "BramwickUI/Family/DayBandSource.h"
#include "BramwickUI/Family/DayBandStrings.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "Platform/Clock.h"

#include <QTimeZone>
#include <QWidget>

namespace Platform {
class Defaults;
}

namespace BramwickUI {

class DayBand;

// The day band as a family window shows it: it follows the family's day band preference live, and while
// its window is on screen it loads the shown day at once and then at every turn of the minute.
class FamilyDayBand : public QWidget {
    Q_OBJECT

public:
    FamilyDayBand(DayBandSource source, DayBandStrings strings, QWidget* parent = nullptr,
                  Platform::Defaults& suite = FamilyPreferences::suite(),
                  Platform::Clock& clock = Platform::Clock::system(), QTimeZone zone = QTimeZone::systemTimeZone());

    DayBandMode mode() const { return m_mode; }
    bool isWindowVisible() const { return m_windowVisible; }
    // Reported by the window visibility reader; tests set it by hand.
    void setWindowVisible(bool visible);

Q_SIGNALS:
    void modeChanged(BramwickUI::DayBandMode mode);
    void opened(const BramwickUI::DayBandEntry& entry);
    void pointerInsideChanged(bool inside);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readMode();
    void chooseDay(BramwickUICore::LinkDayChoice day);
    // A new load, keyed by the day and the visibility; the one before ends at its next step.
    void restart();
    QCoro::Task<> load(quint64 generation);

    DayBandSource m_source;
    Platform::Defaults& m_suite;
    Platform::Clock& m_clock;
    QTimeZone m_zone;
    DayBand* m_band;
    DayBandMode m_mode = DayBandMode::slim;
    BramwickUICore::LinkDayChoice m_day = BramwickUICore::LinkDayChoice::today;
    bool m_windowVisible = false;
    quint64 m_generation = 0;
};

} // namespace BramwickUI

#pragma once

#include "Platform/Clock.h"

#include <QObject>
#include <QString>

#include <chrono>

class QWidget;

namespace Platform {
class Defaults;
}

namespace BramwickUI {

// Remembers a window's frame in the defaults under a key: once a move or resize has settled, and when
// the window hides, never on every step of a drag (each save is a synchronous atomic file write).
class FamilyFrameKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds settle{500};

    FamilyFrameKeeper(QWidget* window, QString key, Platform::Defaults& defaults, Platform::Clock& clock);
    ~FamilyFrameKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    QWidget* m_window;
    QString m_key;
    Platform::Defaults& m_defaults;
    Platform::Clock& m_clock;
    Platform::TimerHandle m_pending;
};

} // namespace BramwickUI

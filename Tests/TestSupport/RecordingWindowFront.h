/*
 * Appends each window request to one list of steps, so a test can check both the order and the
 * window of each; names gives the order alone.
 */
#pragma once

#include "Platform/WindowFront.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace Platform {

// Records each step with its window, touching no window.
class RecordingWindowFront final : public WindowFront {
public:
    struct Step {
        QString name;
        // Turns null once the window is destroyed, so a step may outlive its window.
        QPointer<QWindow> window;
    };

    void unminimise(QWindow* window) override { steps.append({QStringLiteral("unminimise"), window}); }
    void activate(QWindow* window) override { steps.append({QStringLiteral("activate"), window}); }
    void raise(QWindow* window) override { steps.append({QStringLiteral("raise"), window}); }

    QStringList names() const
    {
        QStringList list;
        for (const Step& step : steps)
            list.append(step.name);
        return list;
    }

    // Public, so a test can clear it between phases.
    QList<Step> steps;
};

} // namespace Platform

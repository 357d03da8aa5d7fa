#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace DodiZavudiApp {

// Moving the application into the Applications folder. The onboarding asks whether a move is needed,
// names the folder the application runs from and runs the move.
class AppMoving {
public:
    enum class MoveError { copyFailed, launchFailed, signatureInvalid };

    virtual ~AppMoving() = default;
    virtual bool needsMove() const = 0;
    // Where the user started the application from.
    virtual QString originalPath() const = 0;
    // On success the application has been asked to quit; otherwise the error, with nothing changed.
    virtual QCoro::Task<std::optional<MoveError>> moveAndRelaunch() = 0;
};

// On Linux the application runs where it was installed: there are no bundles, code signatures or
// translocation to go by, so it never asks to move, and a move asked for anyway fails at its first
// step without touching anything.
class AppMover final : public AppMoving {
public:
    bool needsMove() const override { return false; }
    QString originalPath() const override;
    QCoro::Task<std::optional<MoveError>> moveAndRelaunch() override;
};

} // namespace DodiZavudiApp

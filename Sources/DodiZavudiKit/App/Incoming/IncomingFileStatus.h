/*
 * Holds the state of the incoming-file window as one value that is replaced as a whole. A run goes
 * from begin through one complete call per file to finished, and dismiss hides the window from any
 * phase. Observers get a bare signal and read the new phase from the object.
 */
#pragma once

#include "DodiZavudiKit/Models/Dashboard/ActionNotice.h"

#include <QList>
#include <QObject>

#include <optional>

namespace DodiZavudiKit {

// What the incoming-file window shows while files are processed one after another.
class IncomingFileStatus : public QObject {
    Q_OBJECT

public:
    // The factories keep fields a kind does not use at their defaults, so equality compares only
    // what matters.
    struct Phase {
        enum class Kind { working, finished, hidden };

        Kind kind = Kind::hidden;
        QList<ActionNotice> notices; // working and finished
        bool needsFolder = false;    // finished only

        bool operator==(const Phase&) const = default;

        static Phase working(QList<ActionNotice> done) { return {Kind::working, std::move(done), false}; }
        static Phase finished(QList<ActionNotice> notices, bool needsFolder)
        {
            return {Kind::finished, std::move(notices), needsFolder};
        }
        // The default value is the hidden phase, which is also the state before the first begin.
        static Phase hidden() { return {}; }
    };

    explicit IncomingFileStatus(QObject* parent = nullptr) : QObject(parent) {}

    const Phase& phase() const { return m_phase; }
    bool isVisible() const { return m_phase.kind != Phase::Kind::hidden; }
    const QList<ActionNotice>& notices() const { return m_phase.notices; }

    void begin();
    // Pass more as true while files remain; a file without a notice still moves the phase on.
    void complete(const std::optional<ActionNotice>& notice, bool more, bool needsFolder);
    void dismiss() { setPhase(Phase::hidden()); }

Q_SIGNALS:
    void phaseChanged();

private:
    void setPhase(Phase phase);

    Phase m_phase;
};

} // namespace DodiZavudiKit

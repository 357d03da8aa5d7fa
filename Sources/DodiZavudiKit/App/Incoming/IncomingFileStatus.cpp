/*
 * Gathers notices over a run of files and signals each actual change of phase.
 */
#include "DodiZavudiKit/App/Incoming/IncomingFileStatus.h"

namespace DodiZavudiKit {

void IncomingFileStatus::begin()
{
    // A second call during a run keeps the notices so far; after a finished or hidden phase the
    // list starts empty.
    if (m_phase.kind != Phase::Kind::working)
        setPhase(Phase::working({}));
}

void IncomingFileStatus::complete(const std::optional<ActionNotice>& notice, bool more, bool needsFolder)
{
    QList<ActionNotice> list = notices();
    if (notice)
        list.append(*notice);
    // While more files follow, needsFolder is dropped, so it counts only with the last file.
    setPhase(more ? Phase::working(std::move(list)) : Phase::finished(std::move(list), needsFolder));
}

void IncomingFileStatus::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
}

} // namespace DodiZavudiKit

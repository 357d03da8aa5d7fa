/*
 * Walks one IncomingFileStatus through its whole life: hidden, working, finished, dismissed and
 * started again. begin opens a run, complete adds a notice and may end the run, and dismiss clears
 * it. The signal spy counts the phase changes along the way.
 */
#include "DodiZavudiKit/App/Incoming/IncomingFileStatus.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using FilePhase = IncomingFileStatus::Phase;

namespace {

const ActionNotice added{u"Hinzugefügt"_qs, false};
const ActionNotice failed{u"Fehlgeschlagen"_qs, true};

TEST(IncomingFileStatusTest, CollectsNoticesUntilFinished)
{
    IncomingFileStatus status;
    QSignalSpy changes(&status, &IncomingFileStatus::phaseChanged);
    EXPECT_FALSE(status.isVisible());

    status.begin();
    EXPECT_EQ(status.phase(), FilePhase::working({}));
    status.complete(added, true, true);
    EXPECT_EQ(status.phase(), FilePhase::working({added})) << "needsFolder waits for the last file";
    status.begin();
    EXPECT_EQ(status.notices(), QList<ActionNotice>{added}) << "begin keeps a running list";
    // The second argument decides whether the run goes on, not a count of begin calls: two begins
    // are followed by three completes here, and only the one passing false finishes.
    status.complete(std::nullopt, true, false);
    status.complete(failed, false, true);
    EXPECT_EQ(status.phase(), FilePhase::finished({added, failed}, true));
    EXPECT_TRUE(status.isVisible());
    // The three are working with no notice, working with one, and finished. The second begin and
    // the complete without a notice leave the phase equal.
    EXPECT_EQ(changes.size(), 3) << "writes of an equal phase notify nobody";

    status.dismiss();
    EXPECT_EQ(status.phase(), FilePhase::hidden());
    EXPECT_TRUE(status.notices().isEmpty());
    status.complete(added, false, false);
    EXPECT_EQ(status.phase(), FilePhase::finished({added}, false)) << "a fresh list after dismiss";
    status.begin();
    // After a finished run begin starts with an empty list, whereas during a run it keeps the
    // notices.
    EXPECT_EQ(status.phase(), FilePhase::working({}));
}

} // namespace

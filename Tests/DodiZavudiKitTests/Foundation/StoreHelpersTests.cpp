/*
 * Checks two helpers for QObject owners. The assign functions store a value and emit a signal when
 * it differs, one of them also moving the freeing of the discarded value to a worker thread.
 * Request tickets compare the generation they were made with against the owner's counter, so a
 * newer request, a reset or the owner's death makes them stale.
 */
#include "DodiZavudiKit/Foundation/ObservedField.h"
#include "DodiZavudiKit/Foundation/RequestTicket.h"

#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

using namespace DodiZavudiKit;

namespace {

// A value whose last copy notes the thread that frees it.
struct TrackedValue {
    int id = 0;
    std::shared_ptr<int> payload;

    static TrackedValue made(int id, std::shared_ptr<std::atomic<QThread*>> freedOn)
    {
        // The deleter runs when the last shared copy goes, so copies and moves on the way to the
        // field leave no trace. It holds freedOn by value, which keeps the record alive until
        // then.
        return {id, std::shared_ptr<int>(new int(id), [freedOn](int* p) {
                    freedOn->store(QThread::currentThread());
                    delete p;
                })};
    }
    // Equality looks at the id alone, so two values with separate payloads can count as equal.
    bool operator==(const TrackedValue& other) const { return id == other.id; }
};

class Observed : public QObject {
    Q_OBJECT

public:
    std::optional<QString> name;
    TrackedValue page;
    qint64 generation = 0;

    bool setName(std::optional<QString> value) { return assign(this, name, std::move(value), &Observed::nameChanged); }
    bool setPage(TrackedValue value)
    {
        return assignFreeingElsewhere(this, page, std::move(value), &Observed::pageChanged);
    }

Q_SIGNALS:
    void nameChanged();
    void pageChanged();
};

} // namespace

TEST(ObservedField, AssignsAndEmitsOnlyWhenTheValueDiffers)
{
    Observed owner;
    QSignalSpy changed(&owner, &Observed::nameChanged);
    EXPECT_TRUE(owner.setName(QStringLiteral("a")));
    EXPECT_FALSE(owner.setName(QStringLiteral("a")));
    EXPECT_TRUE(owner.setName(std::nullopt));
    EXPECT_EQ(owner.name, std::nullopt);
    EXPECT_EQ(changed.count(), 2);
}

// The value let go, the old one or an equal new one, is freed on a worker; the field and its signal
// behave as with assign.
TEST(ObservedField, ALargeValueLetGoIsFreedOnAWorker)
{
    Observed owner;
    QSignalSpy changed(&owner, &Observed::pageChanged);
    const auto firstFreedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    const auto equalFreedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    EXPECT_TRUE(owner.setPage(TrackedValue::made(1, firstFreedOn)));
    EXPECT_TRUE(owner.setPage(TrackedValue::made(2, std::make_shared<std::atomic<QThread*>>(nullptr))));
    // An equal value is not stored, so its own payload is the one let go, while the stored value
    // stays. The first payload was let go when id 2 replaced id 1.
    EXPECT_FALSE(owner.setPage(TrackedValue::made(2, equalFreedOn)));
    EXPECT_EQ(owner.page.id, 2);
    EXPECT_EQ(changed.count(), 2);
    // The workers must finish before the records are read, or a payload might not be freed yet.
    QThreadPool::globalInstance()->waitForDone();
    for (const auto& freedOn : {firstFreedOn, equalFreedOn}) {
        // Null would mean that the payload was not freed at all.
        EXPECT_NE(freedOn->load(), nullptr);
        EXPECT_NE(freedOn->load(), QThread::currentThread());
    }
}

TEST(RequestTicket, OnlyTheLatestRequestOfAKindIsCurrent)
{
    Observed owner;
    const RequestTicket first = issueTicket(&owner, owner.generation);
    EXPECT_TRUE(first.isCurrent());
    const RequestTicket second = issueTicket(&owner, owner.generation);
    // Issuing the second ticket advances the shared counter, which makes the first stale although
    // its owner is still alive.
    EXPECT_FALSE(first.isCurrent());
    EXPECT_TRUE(first.isOwnerAlive());
    EXPECT_TRUE(second.isCurrent());

    const RequestTicket watching = watchTicket(&owner, owner.generation);
    EXPECT_TRUE(watching.isCurrent());
    EXPECT_TRUE(second.isCurrent()) << "watching bumps nothing";
    ++owner.generation; // a reset
    EXPECT_FALSE(watching.isCurrent());
    EXPECT_FALSE(second.isCurrent());
}

TEST(RequestTicket, IsStaleOnceItsOwnerIsGone)
{
    auto owner = std::make_unique<Observed>();
    const RequestTicket ticket = issueTicket(owner.get(), owner->generation);
    owner.reset();
    EXPECT_FALSE(ticket.isOwnerAlive());
    // The counter went with its owner, so the ticket has to answer without reading it.
    EXPECT_FALSE(ticket.isCurrent());
}

#include "StoreHelpersTests.moc"

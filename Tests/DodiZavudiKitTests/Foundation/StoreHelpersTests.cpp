#include "DodiZavudiKit/Foundation/ObservedField.h"
#include "DodiZavudiKit/Foundation/RequestTicket.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace DodiZavudiKit;

namespace {

class Observed : public QObject {
    Q_OBJECT

public:
    std::optional<QString> name;
    qint64 generation = 0;

    bool setName(std::optional<QString> value) { return assign(this, name, std::move(value), &Observed::nameChanged); }

Q_SIGNALS:
    void nameChanged();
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

TEST(RequestTicket, OnlyTheLatestRequestOfAKindIsCurrent)
{
    Observed owner;
    const RequestTicket first = issueTicket(&owner, owner.generation);
    EXPECT_TRUE(first.isCurrent());
    const RequestTicket second = issueTicket(&owner, owner.generation);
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
    EXPECT_FALSE(ticket.isCurrent());
}

#include "StoreHelpersTests.moc"

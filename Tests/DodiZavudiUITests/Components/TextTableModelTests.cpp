// The texts of the painted tables as an item model: Qt's model checks, and which changes reset it.
#include "DodiZavudiUI/Components/TextTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using DodiZavudiUI::TextTableModel;

namespace {

TextTableModel::Table zones(const QString& firstShare)
{
    return {{QStringLiteral("Zone"), QStringLiteral("Duration"), QStringLiteral("Share")},
            {{QStringLiteral("Zone 1"), QStringLiteral("0 h 25 min"), firstShare},
             {QStringLiteral("Zone 2"), QStringLiteral("0 h 47 min"), QStringLiteral("65 %")}},
            {QString(), QStringLiteral("most time")}};
}

} // namespace

TEST(TextTableModelTest, PassesQtsModelChecksThroughEveryKindOfChange)
{
    TextTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTable(zones(QStringLiteral("35 %")));
    model.setTable(zones(QStringLiteral("36 %")));
    // A ragged row: the widest row sets the columns, the short one reads empty texts.
    model.setTable({{}, {{QStringLiteral("1 km"), QStringLiteral("10:40 /km"), QStringLiteral("102 bpm"), QStringLiteral("x")}, {QStringLiteral("0.7 km")}}, {}});
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.index(1, 2).data().toString(), QString());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString());
    model.setTable({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(TextTableModelTest, TheSameShapeChangesTextsInPlaceAnOtherShapeResets)
{
    TextTableModel model;
    model.setTable(zones(QStringLiteral("35 %")));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.setTable(zones(QStringLiteral("35 %")));
    EXPECT_EQ(resets.size() + changes.size(), 0) << "an equal table changes nothing";

    model.setTable(zones(QStringLiteral("36 %")));
    EXPECT_EQ(resets.size(), 0);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("36 %"));
    EXPECT_EQ(model.index(1, 0).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("most time"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Duration"));

    TextTableModel::Table longer = zones(QStringLiteral("36 %"));
    longer.rows.append({QStringLiteral("Zone 3")});
    model.setTable(longer);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("Zone 3"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QString());
}

// The texts of the card tables as an item model: Qt's model checks, and which changes reset it.
#include "DodiZavudiUI/Components/TextTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using DodiZavudiUI::TextTableModel;

namespace {

// Headers, two rows, and one description per row, the first of them empty. Only the share of "Zone
// 1" varies, so two of these tables always have the same shape.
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
    // Attached before the first table, so it follows each change, and Fatal aborts at the first
    // broken model rule.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTable(zones(QStringLiteral("35 %")));
    // Same shape, other text: this takes the route that changes cells in place.
    model.setTable(zones(QStringLiteral("36 %")));
    // A ragged row: the widest row sets the columns, the short one reads empty texts.
    model.setTable(
        {{},
         {{QStringLiteral("1 km"), QStringLiteral("10:40 /km"), QStringLiteral("102 bpm"), QStringLiteral("x")},
                                                  {QStringLiteral("0.7 km")}},
                          {}});
    // There are no headers here, so the count comes from the row with four cells.
    EXPECT_EQ(model.columnCount(), 4);
    // The second row has a single cell; the missing ones are valid indexes with an empty text.
    EXPECT_EQ(model.index(1, 2).data().toString(), QString());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString());
    // Removes all rows and columns while the tester is watching.
    model.setTable({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(TextTableModelTest, TheSameShapeChangesTextsInPlaceAnOtherShapeResets)
{
    TextTableModel model;
    model.setTable(zones(QStringLiteral("35 %")));
    // The spies start after the first table is set, so its reset is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.setTable(zones(QStringLiteral("35 %")));
    EXPECT_EQ(resets.size() + changes.size(), 0) << "an equal table changes nothing";

    model.setTable(zones(QStringLiteral("36 %")));
    EXPECT_EQ(resets.size(), 0);
    // One signal for the one changed cell. This is an assertion because the checks that follow
    // rely on the in-place change.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("36 %"));
    // The description belongs to the row and is read here from its first cell.
    EXPECT_EQ(model.index(1, 0).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("most time"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Duration"));

    TextTableModel::Table longer = zones(QStringLiteral("36 %"));
    // A third row makes a new shape, hence the one reset. It has only one cell, so its other
    // columns read empty.
    longer.rows.append({QStringLiteral("Zone 3")});
    model.setTable(longer);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("Zone 3"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QString());
}

// A cell reads its own spoken text where it has one, else what it shows; rows are headed by theirs.
TEST(TextTableModelTest, CellsReadTheirSpokenTextAndRowsTheirHeads)
{
    TextTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TextTableModel::Table table = zones(QStringLiteral("35 %"));
    table.rowHeads = {QStringLiteral("Mon"), QStringLiteral("Tue")};
    // One list for two rows, with two empty texts in it. Both gaps, the empty text and the missing
    // row, fall back to what the cell shows.
    table.spoken = {{QString(), QString(), QStringLiteral("thirty-five percent")}};
    model.setTable(table);
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("35 %"));
    EXPECT_EQ(model.index(0, 2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("thirty-five percent"));
    EXPECT_EQ(model.index(0, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("0 h 25 min"));
    EXPECT_EQ(model.index(1, 2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("65 %"))
              << "a row without spoken texts";
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("Tue"));
    // Row 2 is past the last head, which gives an invalid variant instead of an empty text.
    EXPECT_FALSE(model.headerData(2, Qt::Vertical).isValid());

    QSignalSpy heads(&model, &QAbstractItemModel::headerDataChanged);
    // The cells stay equal and only a head changes, so this has to be noticed apart from them and
    // announced for the vertical header.
    table.rowHeads[1] = QStringLiteral("Wed");
    model.setTable(table);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads.first().at(0).value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("Wed"));
}

#pragma once

#include <QLayout>
#include <QList>

namespace DodiZavudiUI {

// The layout editor's cards in rows: full-width cards alone, neighbouring half-width cards in pairs,
// every card alone in single-column mode; the cards of a row share the tallest one's height. The
// pairing is the store's rule, so the editor's row bookkeeping agrees with what is drawn.
class EditRowsLayout : public QLayout {
    Q_OBJECT

public:
    EditRowsLayout(bool singleColumn, double spacing, QWidget* parent = nullptr);
    ~EditRowsLayout() override;

    // A card that may share a row with a neighbouring half-width card.
    void addCard(QWidget* card, bool halfWidth);
    void setSingleColumn(bool singleColumn);

    QList<QList<qsizetype>> rows() const;
    static double columnWidth(qsizetype cards, double width, double spacing);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    double rowHeight(const QList<qsizetype>& row, double width) const;
    double height(double width) const;

    bool m_singleColumn;
    double m_spacing;
    QList<QLayoutItem*> m_items;
    QList<bool> m_halfWidth;
};

} // namespace DodiZavudiUI

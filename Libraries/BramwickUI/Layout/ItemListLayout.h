#pragma once

#include <QLayout>
#include <QList>

namespace BramwickUI {

// A layout over a plain list of items it owns, which lays them out at a height for its width;
// subclasses only measure and place.
class ItemListLayout : public QLayout {
public:
    using QLayout::QLayout;
    ~ItemListLayout() override { qDeleteAll(m_items); }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index < 0 || index >= m_items.size() ? nullptr : m_items.takeAt(index);
    }
    bool hasHeightForWidth() const override { return true; }

protected:
    QList<QLayoutItem*> m_items;
};

} // namespace BramwickUI

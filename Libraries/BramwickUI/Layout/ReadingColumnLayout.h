#pragma once

#include <QLayout>

namespace BramwickUI {

// The kit's reading column as a layout: its one child at most maxWidth wide, 28 points in from either
// side, centred in whatever width the layout gets.
class ReadingColumnLayout : public QLayout {
public:
    explicit ReadingColumnLayout(qreal maxWidth, QWidget* parent = nullptr);
    ~ReadingColumnLayout() override;

    qreal maxWidth() const { return m_maxWidth; }

    // A second child replaces the first, which is deleted with its item.
    void addItem(QLayoutItem* item) override;
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    int contentWidth(int width) const;

    qreal m_maxWidth;
    QLayoutItem* m_item = nullptr;
};

} // namespace BramwickUI

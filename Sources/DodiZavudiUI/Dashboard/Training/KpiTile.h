#pragma once

#include <QWidget>

namespace DodiZavudiUI {

// One key-figure tile, the label above the value, as wide as offered; filling the height makes the
// tiles of a row equally tall.
class KpiTile : public QWidget {
    Q_OBJECT

public:
    KpiTile(const QString& label, const QString& value, bool fillsHeight, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_fillsHeight;
};

} // namespace DodiZavudiUI

#pragma once

#include <QWidget>

namespace DodiZavudiUI {

// One key figure: a small muted label over a large value, both wrapping, on the secondary card colour.
// The tile takes the width offered; filling the height makes the tiles of a row equally tall,
// otherwise each keeps its natural height.
class KpiTile : public QWidget {
    Q_OBJECT

public:
    KpiTile(const QString& label, const QString& value, bool fillsHeight, QWidget* parent = nullptr);

    bool fillsHeight() const { return m_fillsHeight; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_fillsHeight;
};

} // namespace DodiZavudiUI

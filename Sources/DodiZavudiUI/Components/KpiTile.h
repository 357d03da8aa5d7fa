#pragma once

#include <QWidget>

namespace DodiZavudiUI {

struct KpiTileStyle {
    static constexpr qreal paddingH = 13.6;
    static constexpr qreal paddingV = 12;
    // Between the label and the value.
    static constexpr qreal spacing = 4;
    static constexpr qreal labelSize = 11.52;
    static constexpr qreal valueSize = 18.4;
    static constexpr qreal valueLetterSpacing = -0.552;
    static constexpr qreal radius = 10;
};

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

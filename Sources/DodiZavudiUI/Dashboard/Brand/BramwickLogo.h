#pragma once

#include <QWidget>

namespace DodiZavudiUI {

// The maker's logo: a blue rounded tile with a white flourish, square, as large as the space allows
// and centred in it. Fixed colours in every appearance; no state, no interaction.
class BramwickLogo : public QWidget {
    Q_OBJECT

public:
    explicit BramwickLogo(QWidget* parent = nullptr);

    QRectF tileRect() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace DodiZavudiUI

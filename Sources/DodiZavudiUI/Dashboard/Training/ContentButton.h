#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

namespace DodiZavudiUI {

// Any content as one plain button: the content draws itself, the control takes every click on its
// rectangle and shows the dashboard ring in the given shape, whose activation clicks too.
class ContentButton : public DashboardControl {
    Q_OBJECT

public:
    ContentButton(QWidget* content, Shape ring, std::function<void()> action, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintControl(QPainter&, const QRectF&) override {}
    QSizeF visualSize() const override;
};

} // namespace DodiZavudiUI

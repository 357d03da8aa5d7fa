#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"

namespace BramwickUI {

// A sparkline with an optional dashed reference line.
class MiniLine : public ChartCanvas {
    Q_OBJECT

public:
    explicit MiniLine(BramwickUICore::MiniLineSpec spec, QWidget* parent = nullptr);
    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;

private:
    BramwickUICore::MiniLineSpec m_spec;
};

// A row of thin bars standing on the bottom edge.
class MiniBars : public ChartCanvas {
    Q_OBJECT

public:
    explicit MiniBars(BramwickUICore::MiniBarsSpec spec, QWidget* parent = nullptr);
    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;

private:
    BramwickUICore::MiniBarsSpec m_spec;
};

// The current period over a dashed earlier one.
class CompareOverlay : public ChartCanvas {
    Q_OBJECT

public:
    explicit CompareOverlay(BramwickUICore::CompareOverlaySpec spec, QWidget* parent = nullptr);
    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;

private:
    BramwickUICore::CompareOverlaySpec m_spec;
};

// A series above and below a dashed zero line, tinted by sign.
class SignedLine : public ChartCanvas {
    Q_OBJECT

public:
    explicit SignedLine(BramwickUICore::SignedLineSpec spec, QWidget* parent = nullptr);
    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;

private:
    BramwickUICore::SignedLineSpec m_spec;
};

} // namespace BramwickUI

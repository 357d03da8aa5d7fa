/*
 * Four small charts that share one pattern: each takes its spec at construction, keeps it, and on
 * a drawing request passes it with the size to its geometry function. They hold no other state
 * here.
 */
#include "BramwickUI/Charts/SmallCharts.h"

#include "BramwickUICore/Colour/BW.h"

namespace BramwickUI {

using namespace BramwickUICore;

MiniLine::MiniLine(MiniLineSpec spec, QWidget* parent) : ChartCanvas(parent), m_spec(std::move(spec)) {}

ChartDrawing MiniLine::drawing(const QSizeF& size) const { return miniLineDrawing(m_spec, size); }

MiniBars::MiniBars(MiniBarsSpec spec, QWidget* parent) : ChartCanvas(parent), m_spec(std::move(spec)) {}

ChartDrawing MiniBars::drawing(const QSizeF& size) const { return miniBarsDrawing(m_spec, size); }

CompareOverlay::CompareOverlay(CompareOverlaySpec spec, QWidget* parent) : ChartCanvas(parent), m_spec(std::move(spec))
{
}

ChartDrawing CompareOverlay::drawing(const QSizeF& size) const
{
    // The theme colour is fetched for each drawing rather than stored with the spec; SignedLine
    // does the same with its line colour.
    return compareOverlayDrawing(m_spec, size, BW::dim());
}

SignedLine::SignedLine(SignedLineSpec spec, QWidget* parent) : ChartCanvas(parent), m_spec(std::move(spec)) {}

ChartDrawing SignedLine::drawing(const QSizeF& size) const { return signedLineDrawing(m_spec, size, BW::line()); }

} // namespace BramwickUI

#pragma once

#include <QImage>

namespace BramwickUI {

// A Gaussian blur of the whole picture. `radius` is the standard deviation in device pixels; pixels past
// the edges repeat the edge. The result is premultiplied ARGB of the same size and pixel ratio. It is
// pure and reentrant, and costs more than a frame for a window-sized picture: callers run it off the GUI
// thread.
QImage gaussianBlur(const QImage& image, qreal radius);

} // namespace BramwickUI

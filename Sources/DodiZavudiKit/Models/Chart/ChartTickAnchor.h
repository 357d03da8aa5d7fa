#pragma once

namespace DodiZavudiKit {

// How an axis label is anchored to its position.
enum class ChartTickAnchor { start, middle, end };

} // namespace DodiZavudiKit

#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace TestSupport {

// The largest difference of any channel between two images of one size, over the columns from `fromX`
// up to `toX`.
inline int largestDifference(const QImage& one, const QImage& other, int fromX, int toX)
{
    int largest = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = fromX; x < toX; ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return largest;
}

inline int largestDifference(const QImage& one, const QImage& other)
{
    return largestDifference(one, other, 0, one.width());
}

// How many pixels are not wholly transparent, over the columns from `fromX` up to `toX`.
inline int setPixels(const QImage& image, int fromX, int toX)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

inline int setPixels(const QImage& image) { return setPixels(image, 0, image.width()); }

} // namespace TestSupport

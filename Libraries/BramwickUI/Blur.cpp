#include "BramwickUI/Blur.h"

#include <QList>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace BramwickUI {

namespace {

// Above this deviation the picture is blurred smaller and drawn large again: the kernel stays short and
// the result is still Gaussian to the eye.
constexpr qreal largestDirectRadius = 6;
constexpr qreal shrunkRadius = 4;

// A picture as premultiplied floats, four per pixel, so that rounding happens once at the end.
struct Pixels {
    int width = 0;
    int height = 0;
    QList<float> values;

    Pixels(int w, int h) : width(w), height(h), values(qsizetype(w) * h * 4, 0.0f) {}
    float* at(int x, int y) { return values.data() + (qsizetype(y) * width + x) * 4; }
    const float* at(int x, int y) const { return values.constData() + (qsizetype(y) * width + x) * 4; }
};

Pixels fromImage(const QImage& premultiplied)
{
    Pixels pixels(premultiplied.width(), premultiplied.height());
    for (int y = 0; y < pixels.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < pixels.width; ++x) {
            float* p = pixels.at(x, y);
            p[0] = float(qRed(row[x]));
            p[1] = float(qGreen(row[x]));
            p[2] = float(qBlue(row[x]));
            p[3] = float(qAlpha(row[x]));
        }
    }
    return pixels;
}

QImage toImage(const Pixels& pixels)
{
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32_Premultiplied);
    auto channel = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width; ++x) {
            const float* p = pixels.at(x, y);
            // Rounding may lift a colour a hair above its alpha; premultiplied pixels must not.
            const int alpha = channel(p[3]);
            row[x] = qRgba(std::min(channel(p[0]), alpha), std::min(channel(p[1]), alpha),
                           std::min(channel(p[2]), alpha), alpha);
        }
    }
    return image;
}

// Normalised weights of one side of the kernel, centre first, out to three deviations.
QList<float> kernel(qreal sigma)
{
    const int reach = std::max(1, qCeil(3 * sigma));
    QList<double> weights(reach + 1);
    double sum = 0;
    for (int i = 0; i <= reach; ++i) {
        weights[i] = std::exp(-(double(i) * i) / (2 * sigma * sigma));
        sum += i == 0 ? weights[i] : 2 * weights[i];
    }
    QList<float> normalised;
    for (double w : weights)
        normalised.append(float(w / sum));
    return normalised;
}

// One pass of the kernel along every row (or every column), edges clamped.
Pixels blurPass(const Pixels& in, const QList<float>& weights, bool alongRows)
{
    Pixels out(in.width, in.height);
    const int length = alongRows ? in.width : in.height;
    const int lines = alongRows ? in.height : in.width;
    const int reach = int(weights.size()) - 1;
    auto source = [&](int line, int i) { return alongRows ? in.at(i, line) : in.at(line, i); };
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            float sum[4];
            const float* centre = source(line, i);
            for (int c = 0; c < 4; ++c)
                sum[c] = centre[c] * weights[0];
            for (int k = 1; k <= reach; ++k) {
                const float* before = source(line, std::max(i - k, 0));
                const float* after = source(line, std::min(i + k, length - 1));
                for (int c = 0; c < 4; ++c)
                    sum[c] += (before[c] + after[c]) * weights[k];
            }
            float* target = alongRows ? out.at(i, line) : out.at(line, i);
            std::copy(sum, sum + 4, target);
        }
    }
    return out;
}

Pixels blur(const Pixels& pixels, qreal sigma)
{
    const QList<float> weights = kernel(sigma);
    return blurPass(blurPass(pixels, weights, true), weights, false);
}

// The mean of each factor × factor block (fewer at the far edges).
Pixels shrink(const Pixels& in, int factor)
{
    Pixels out((in.width + factor - 1) / factor, (in.height + factor - 1) / factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float* target = out.at(x, y);
            int count = 0;
            for (int sy = y * factor; sy < std::min((y + 1) * factor, in.height); ++sy) {
                for (int sx = x * factor; sx < std::min((x + 1) * factor, in.width); ++sx, ++count) {
                    const float* p = in.at(sx, sy);
                    for (int c = 0; c < 4; ++c)
                        target[c] += p[c];
                }
            }
            for (int c = 0; c < 4; ++c)
                target[c] /= float(count);
        }
    }
    return out;
}

// Bilinear enlargement back to the full size, sampling at pixel centres.
Pixels grow(const Pixels& in, int factor, int width, int height)
{
    Pixels out(width, height);
    auto sample = [factor](int i, int size, int& low, int& high, float& t) {
        const float u = std::clamp((float(i) + 0.5f) / float(factor) - 0.5f, 0.0f, float(size - 1));
        low = int(u);
        high = std::min(low + 1, size - 1);
        t = u - float(low);
    };
    for (int y = 0; y < height; ++y) {
        int y0, y1;
        float ty;
        sample(y, in.height, y0, y1, ty);
        for (int x = 0; x < width; ++x) {
            int x0, x1;
            float tx;
            sample(x, in.width, x0, x1, tx);
            const float *a = in.at(x0, y0), *b = in.at(x1, y0), *c = in.at(x0, y1), *d = in.at(x1, y1);
            float* target = out.at(x, y);
            for (int k = 0; k < 4; ++k) {
                const float top = a[k] + (b[k] - a[k]) * tx;
                const float bottom = c[k] + (d[k] - c[k]) * tx;
                target[k] = top + (bottom - top) * ty;
            }
        }
    }
    return out;
}

} // namespace

QImage gaussianBlur(const QImage& image, qreal radius)
{
    if (image.isNull())
        return {};
    QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = image.devicePixelRatio();
    if (!(radius > 0) || !std::isfinite(radius))
        return premultiplied;

    const Pixels pixels = fromImage(premultiplied);
    QImage result;
    if (radius <= largestDirectRadius) {
        result = toImage(blur(pixels, radius));
    } else {
        // Shrinking by block means and growing bilinearly spread the picture too (variances f²/12 and
        // f²/6): the kernel on the small picture adds the rest.
        const int factor = qCeil(radius / shrunkRadius);
        const qreal scaled = radius / factor;
        const qreal sigma = std::sqrt(std::max(scaled * scaled - 0.25, 0.25));
        result = toImage(grow(blur(shrink(pixels, factor), sigma), factor, pixels.width, pixels.height));
    }
    result.setDevicePixelRatio(ratio);
    return result;
}

} // namespace BramwickUI

/*
 * Reads path data in one pass and turns it into absolute moves, lines, cubic curves and closes.
 * The scanner splits the text into letters, numbers and flags, and the parser runs one command at
 * a time, carrying the current point, the subpath start and the last command from one to the next.
 * Relative coordinates are resolved as they are read, and arcs are converted to cubics. A failure
 * at any level passes up as an empty optional or false, and parse then drops what was gathered so
 * far.
 */
#include "DodiZavudiKit/Layout/SVGPathParser.h"

#include "Platform/DecimalText.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace DodiZavudiKit {

namespace {

using Element = SVGPathParser::Element;

bool isSeparator(char32_t c) { return c == U'\t' || c == U'\n' || c == U'\r' || c == U' ' || c == U','; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c > 0x7f && QChar::isLetter(c));
}

// Holds the text as whole code points, so one index step is one character. The reading methods
// check for the end themselves, but advance and at do not.
class Scanner {
public:
    explicit Scanner(const QString& text) : m_text(text.toUcs4()) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    void skipSeparators()
    {
        while (!atEnd() && isSeparator(char32_t(m_text[m_pos])))
            ++m_pos;
    }

    std::optional<char32_t> peekCommand() const
    {
        if (atEnd() || !isLetter(char32_t(m_text[m_pos])))
            return std::nullopt;
        return char32_t(m_text[m_pos]);
    }

    // Call only after peekCommand has returned a letter, since the position is not checked here.
    void advance() { ++m_pos; }

    // Stops at the first character that cannot continue the number, so values need no separator
    // between them: "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and .5.
    std::optional<double> number()
    {
        skipSeparators();
        const qsizetype start = m_pos;
        if (!atEnd() && (at(m_pos) == U'+' || at(m_pos) == U'-'))
            ++m_pos;
        const qsizetype digitsBefore = skipDigits();
        qsizetype digitsAfter = 0;
        if (!atEnd() && at(m_pos) == U'.') {
            ++m_pos;
            digitsAfter = skipDigits();
        }
        // A lone sign or dot is not a number; the position goes back to it. Digits on one side of
        // the dot are enough, as in "5." or ".5".
        if (digitsBefore + digitsAfter == 0) {
            m_pos = start;
            return std::nullopt;
        }
        if (!atEnd() && (at(m_pos) == U'e' || at(m_pos) == U'E')) {
            const qsizetype exponentStart = m_pos;
            ++m_pos;
            if (!atEnd() && (at(m_pos) == U'+' || at(m_pos) == U'-'))
                ++m_pos;
            if (skipDigits() == 0)
                m_pos = exponentStart; // no digits: the "e" is read as a command next
        }
        std::string ascii;
        // A leading plus is left out of the text to convert. The characters taken are signs,
        // digits, a dot or an exponent letter, so narrowing them to char loses nothing.
        for (qsizetype i = at(start) == U'+' ? start + 1 : start; i < m_pos; ++i)
            ascii.push_back(char(at(i)));
        return Platform::DecimalText::toDouble(ascii);
    }

    // A flag is one character, so "016" reads as two flags and a number.
    std::optional<bool> flag()
    {
        skipSeparators();
        if (atEnd() || (at(m_pos) != U'0' && at(m_pos) != U'1'))
            return std::nullopt;
        return at(m_pos++) == U'1';
    }

private:
    char32_t at(qsizetype i) const { return char32_t(m_text[i]); }

    qsizetype skipDigits()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isDigit(at(m_pos)))
            ++m_pos;
        return m_pos - start;
    }

    QList<uint> m_text;
    qsizetype m_pos = 0;
};

// Appends the cubic segments of an elliptical arc from `from` to `to`. False when the numbers
// cannot make a finite arc.
bool appendArc(QList<Element>& out, QPointF from, double rx, double ry, double degrees, bool large, bool sweep,
               QPointF to)
{
    // An arc that ends where it starts draws nothing, but the path stays valid.
    if (from == to)
        return true;
    if (rx == 0 || ry == 0) {
        out.append(Element::line(to));
        return true;
    }
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double phi = degrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    // Half the chord, turned into the ellipse's own axes, where the centre is easier to solve for.
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    const double x1p = cosPhi * dx + sinPhi * dy;
    const double y1p = cosPhi * dy - sinPhi * dx;
    // Above 1 the radii are too small to reach both ends, so both grow by the same factor. From
    // (0,0) to (10,0) with radii 2, lambda is 25 / 4 = 6.25, and the factor 2.5 makes the radii 5.
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double a = y1p * y1p * rx * rx;
    const double b = x1p * x1p * ry * ry;
    // After scaling, rounding can push the numerator slightly below 0; the maximum keeps the
    // square root from giving a value that is not a number.
    double coefficient = a + b != 0 ? std::sqrt(std::max(0.0, (rx * rx * ry * ry - a - b) / (a + b))) : 0;
    // Two ellipses of this size pass through both ends; the sign picks the centre that suits the
    // two flags.
    if (large == sweep)
        coefficient = -coefficient;
    const double cxp = coefficient * rx * y1p / ry;
    const double cyp = -coefficient * ry * x1p / rx;
    // Turns the centre back into path coordinates and moves it by the midpoint of the chord.
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y() + to.y()) / 2;
    const double theta1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
    // The difference of two angles may run the wrong way round. A full turn corrects it: -90
    // degrees with sweep set becomes 270, and a positive angle without sweep becomes negative.
    double delta = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx) - theta1;
    if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    else if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;

    // Huge or non-finite numbers would ask for an unbounded number of segments.
    const double segments = std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9);
    if (!std::isfinite(segments) || !std::isfinite(cx) || !std::isfinite(cy))
        return false;
    // Each cubic covers about a quarter turn at most, so a half circle takes two. The minimum of 1
    // covers a turn so small that the count rounds to 0, which would make the step a division by
    // zero.
    const int n = std::max(1, int(std::min(segments, 4.0)));
    const double step = delta / n;
    // The usual handle length for approximating an arc by a cubic, about 0.5523 for a quarter
    // turn. It is negative for a negative step, which turns the handles the right way.
    const double t = 4.0 / 3.0 * std::tan(step / 4);
    const auto point = [&](double theta) {
        return QPointF(cx + cosPhi * rx * std::cos(theta) - sinPhi * ry * std::sin(theta),
                       cy + sinPhi * rx * std::cos(theta) + cosPhi * ry * std::sin(theta));
    };
    // The derivative of point by its angle, giving the tangent along which the control points lie.
    const auto derivative = [&](double theta) {
        return QPointF(-cosPhi * rx * std::sin(theta) - sinPhi * ry * std::cos(theta),
                       -sinPhi * rx * std::sin(theta) + cosPhi * ry * std::cos(theta));
    };
    for (int k = 0; k < n; ++k) {
        const double thetaA = theta1 + k * step;
        const double thetaB = thetaA + step;
        // The last piece ends exactly on the given point, not on a computed one, so rounding
        // leaves no gap before the next element.
        const QPointF end = k == n - 1 ? to : point(thetaB);
        out.append(Element::curve(point(thetaA) + t * derivative(thetaA), point(thetaB) - t * derivative(thetaB), end));
    }
    return true;
}

class Parser {
public:
    explicit Parser(const QString& path) : m_scanner(path) {}

    // Every round either consumes input or fails, so the loop ends. A repeated command must read
    // at least one number, and a close, which reads none, is never repeated.
    std::optional<QList<Element>> run()
    {
        for (;;) {
            m_scanner.skipSeparators();
            if (m_scanner.atEnd())
                return m_elements;
            char32_t command;
            if (const std::optional<char32_t> letter = m_scanner.peekCommand()) {
                if (std::u32string_view(U"MmLlHhVvCcSsAaZz").find(*letter) == std::u32string_view::npos)
                    return std::nullopt;
                m_scanner.advance();
                command = *letter;
            } else if (m_previous) {
                // Numbers without a new letter repeat the last command, so "L 1 1 2 2" draws two
                // lines.
                command = *m_previous;
            } else {
                // Reached when the path starts with something other than a letter, or when numbers
                // follow a close.
                return std::nullopt;
            }
            if (!perform(command))
                return std::nullopt;
        }
    }

private:
    std::optional<QPointF> point(bool relative)
    {
        const std::optional<double> x = m_scanner.number();
        if (!x)
            return std::nullopt;
        const std::optional<double> y = m_scanner.number();
        if (!y)
            return std::nullopt;
        return relative ? m_current + QPointF(*x, *y) : QPointF(*x, *y);
    }

    bool perform(char32_t command)
    {
        // Lowercase letters come after uppercase ones in ASCII, and run has already limited the
        // command to known letters.
        const bool relative = command >= U'a';
        const char32_t upper = relative ? command - (U'a' - U'A') : command;
        bool curve = false;
        switch (upper) {
        case U'M': {
            const std::optional<QPointF> p = point(relative);
            if (!p)
                return false;
            m_elements.append(Element::move(*p));
            m_current = m_start = *p;
            // Further pairs after a move are lines, in the same relative or absolute mode: "m 1 1
            // 2 2" from the origin moves to (1,1) and draws a line to (3,3).
            m_previous = relative ? U'l' : U'L';
            break;
        }
        case U'L': {
            const std::optional<QPointF> p = point(relative);
            if (!p)
                return false;
            lineTo(*p, command);
            break;
        }
        case U'H':
        case U'V': {
            const std::optional<double> v = m_scanner.number();
            if (!v)
                return false;
            // Starting from the current point leaves the other coordinate unchanged.
            QPointF p = m_current;
            if (upper == U'H')
                p.setX(relative ? m_current.x() + *v : *v);
            else
                p.setY(relative ? m_current.y() + *v : *v);
            lineTo(p, command);
            break;
        }
        case U'C':
        case U'S': {
            std::optional<QPointF> c1;
            if (upper == U'C') {
                c1 = point(relative);
                if (!c1)
                    return false;
            } else {
                // The smooth form mirrors the last control point about the current point: at
                // (10,0) with control (8,3) it gives (12,-3). Without a curve just before, the
                // current point itself is used.
                c1 = m_previousWasCurve ? 2 * m_current - m_previousControl : m_current;
            }
            const std::optional<QPointF> c2 = point(relative);
            if (!c2)
                return false;
            const std::optional<QPointF> p = point(relative);
            if (!p)
                return false;
            m_elements.append(Element::curve(*c1, *c2, *p));
            // State changes only after all points are read, because relative control points and
            // the end are all measured from the curve's start.
            m_previousControl = *c2;
            m_current = *p;
            m_previous = command;
            curve = true;
            break;
        }
        case U'A': {
            const std::optional<double> rx = m_scanner.number();
            // Each value is read only if the one before it was, so the first missing value makes
            // the rest empty and the command fails.
            const std::optional<double> ry = rx ? m_scanner.number() : std::nullopt;
            const std::optional<double> rotation = ry ? m_scanner.number() : std::nullopt;
            const std::optional<bool> large = rotation ? m_scanner.flag() : std::nullopt;
            const std::optional<bool> sweep = large ? m_scanner.flag() : std::nullopt;
            const std::optional<QPointF> p = sweep ? point(relative) : std::nullopt;
            // The arc must be built before the current point moves, as it starts there.
            if (!p || !appendArc(m_elements, m_current, *rx, *ry, *rotation, *large, *sweep, *p))
                return false;
            m_current = *p;
            m_previous = command;
            break;
        }
        default: // Z
            m_elements.append(Element::close());
            m_current = m_start;
            // With no command to repeat, the next item must be a letter.
            m_previous.reset();
            break;
        }
        // Only C and S leave this true, so a smooth curve after a line, move, arc or close does
        // not mirror an outdated control point.
        m_previousWasCurve = curve;
        return true;
    }

    void lineTo(QPointF p, char32_t command)
    {
        m_elements.append(Element::line(p));
        m_current = p;
        m_previous = command;
    }

    Scanner m_scanner;
    QList<Element> m_elements;
    QPointF m_current;
    QPointF m_start;
    // Meaningful only while m_previousWasCurve is true.
    QPointF m_previousControl;
    bool m_previousWasCurve = false;
    // The command that bare numbers repeat; empty at the start and after a close.
    std::optional<char32_t> m_previous;
};

} // namespace

QList<SVGPathParser::Element> SVGPathParser::parse(const QString& path)
{
    return Parser(path).run().value_or(QList<Element>());
}

} // namespace DodiZavudiKit

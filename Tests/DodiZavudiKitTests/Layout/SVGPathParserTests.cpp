/*
 * Checks the reader that turns SVG path text into absolute move, line, curve and close elements. A
 * table pairs path texts with the exact elements expected, and a failed path must give an empty
 * list, never a partial one. Further tests look at the control points of smooth curves and at
 * arcs, which come out as curves. The last test runs the built-in icon paths through the same
 * reader and checks which icon an id selects.
 */
#include "DodiZavudiKit/Layout/KPIIconPaths.h"
#include "DodiZavudiKit/Layout/SVGPathParser.h"
#include "TestSupport/GermanLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace DodiZavudiKit;
using Element = SVGPathParser::Element;
using ElementKind = Element::Kind;

namespace {

Element move(double x, double y) { return Element::move({x, y}); }
Element line(double x, double y) { return Element::line({x, y}); }

// Gives failure messages the kind as a number and the end point; a curve's control points are not
// shown, so two different curves can look alike here.
QString describe(const QList<Element>& elements)
{
    QString text;
    for (const Element& e : elements)
        text += QStringLiteral("%1(%2,%3) ").arg(int(e.kind)).arg(e.point.x()).arg(e.point.y());
    return text;
}

} // namespace

TEST(SVGPathParserTest, ParsesCommandsAndNumbers)
{
    // An empty element list stands both for a blank path and for a failed one, since the parser
    // reports failure the same way.
    struct Case {
        const char* path;
        QList<Element> elements;
    };
    // Pairs after a move become lines, relative ones adding up: "m1 2 3 4" ends at (1 + 3, 2 + 4).
    // A second dot or a minus sign starts a new number. After a close the pen is back at the
    // subpath's start, so "m2 2" lands on (3, 3). An arc with a zero radius is a line, and one
    // ending where it began adds nothing. A number too small to hold becomes 0, but one too large
    // fails the path, as does an arc flag other than 0 or 1.
    const Case cases[] = {
        {"", {}},
        {" \t\n\r,, ", {}},
        {"M1 2L3 4", {move(1, 2), line(3, 4)}},
        {"m1 2 3 4", {move(1, 2), line(4, 6)}},
        {"M1 2 3 4", {move(1, 2), line(3, 4)}},
        {"M0 0H5V5h-5z", {move(0, 0), line(5, 0), line(5, 5), line(0, 5), Element::close()}},
        {"M1,2", {move(1, 2)}},
        {"M 1 , , 2", {move(1, 2)}},
        {"M1-2", {move(1, -2)}},
        {"M.5.5", {move(0.5, 0.5)}},
        {"M1e1 2E-1", {move(10, 0.2)}},
        {"M10-20", {move(10, -20)}},
        {"M1.5.5", {move(1.5, 0.5)}},
        {"M+1.5 +2.25L3 4", {move(1.5, 2.25), line(3, 4)}},
        {"M1e-400 2", {move(0, 2)}},
        {"L1 2", {line(1, 2)}},
        {"l1 2", {line(1, 2)}},
        {"M1 1 Z m2 2", {move(1, 1), Element::close(), move(3, 3)}},
        {"M0 0A0 5 0 0 1 10 0", {move(0, 0), line(10, 0)}},
        {"M3 4A5 5 0 0 1 3 4", {move(3, 4)}},
        // Failures: every element read so far is dropped.
        {"M0 0Q1 1 2 2", {}},
        {"M0 0L1", {}},
        {"L1 2 3", {}},
        {"M0 0Z 1 1", {}},
        {"M0 0L1e", {}},
        {"1 2", {}},
        {"M0\f0", {}},
        {"M0\u00a00", {}},
        {"M0 0A5 5 0 2 1 10 0", {}},
        {"M0 0A1e400 1e400 0 0 1 1e400 0", {}},
        {"M0 0\u00e9", {}},
    };
    // The C library's German locale reads "1.5" as 1: the numbers must not depend on it.
    for (const bool german : {false, true}) {
        // Built only on the second pass and destroyed when that pass ends, so the German locale
        // cannot reach into other tests.
        std::optional<TestSupport::GermanLocale> locale;
        if (german)
            locale.emplace();
        for (const Case& c : cases) {
            // Two of the paths contain non-ASCII characters, so the text is read as UTF-8.
            const QList<Element> parsed = SVGPathParser::parse(QString::fromUtf8(c.path));
            EXPECT_EQ(parsed, c.elements)
                << c.path << (german ? " (German)" : "") << " -> " << describe(parsed).toStdString();
        }
    }
}

TEST(SVGPathParserTest, SmoothCurvesReflectOnlyAfterCurves)
{
    const QList<Element> afterCurve = SVGPathParser::parse(QStringLiteral("M0 0C1 1 2 1 3 0S5 -1 6 0"));
    // Must stop the test on a wrong size, because the next line indexes the third element.
    ASSERT_EQ(afterCurve.size(), 3);
    // The first control point mirrors the previous curve's second one about the pen: 2 * (3, 0) -
    // (2, 1) = (4, -1).
    EXPECT_EQ(afterCurve[2], Element::curve({4, -1}, {5, -1}, {6, 0}));

    const QList<Element> afterLine = SVGPathParser::parse(QStringLiteral("M0 0L1 1S2 2 3 3"));
    ASSERT_EQ(afterLine.size(), 3);
    // After a line there is nothing to mirror, so the first control point is the pen position
    // itself.
    EXPECT_EQ(afterLine[2], Element::curve({1, 1}, {2, 2}, {3, 3}));

    const QList<Element> relative = SVGPathParser::parse(QStringLiteral("M1 1c1 0 2 1 2 2s1 1 2 0"));
    ASSERT_EQ(relative.size(), 3);
    // Relative offsets are made absolute before mirroring: the earlier curve has its second
    // control point at (3, 2) and ends at (3, 3), which mirrors to (3, 4).
    EXPECT_EQ(relative[2], Element::curve({3, 4}, {4, 4}, {5, 3}));
}

TEST(SVGPathParserTest, ArcsSplitIntoQuarterTurnsAndEndExactly)
{
    const QList<Element> half = SVGPathParser::parse(QStringLiteral("M0 0A5 5 0 0 1 10 0"));
    // A half turn is two quarter curves after the move, joining at the top or bottom of the
    // circle. Only the size of y is compared, so the test does not depend on the direction of the
    // sweep.
    ASSERT_EQ(half.size(), 3);
    EXPECT_EQ(half[1].kind, ElementKind::curve);
    EXPECT_EQ(half[2].point, QPointF(10, 0));
    EXPECT_NEAR(half[1].point.x(), 5, 1e-9);
    EXPECT_NEAR(std::abs(half[1].point.y()), 5, 1e-9);

    // Flags without separators; radii too small for the distance are scaled up to a half turn.
    const QList<Element> packed = SVGPathParser::parse(QStringLiteral("M0 0A1 1 0 016 6"));
    // The digits "016" read as flag 0, flag 1 and the start of x = 6. The ends are about 8.49
    // apart while a radius of 1 spans only 2, hence the scaling.
    ASSERT_EQ(packed.size(), 3);
    EXPECT_EQ(packed.last().point, QPointF(6, 6));

    const QList<Element> relative = SVGPathParser::parse(QStringLiteral("M2 2a5 5 0 1 0 10 0"));
    ASSERT_GE(relative.size(), 3);
    EXPECT_EQ(relative.last().point, QPointF(12, 2));
    // At most four curves follow the move, since an arc never exceeds a full turn of four
    // quarters.
    EXPECT_LE(relative.size(), 5);
}

TEST(KPIIconPathsTest, EveryIconParsesAndKindsFollowTheIds)
{
    for (const QString& path :
         {KPIIconPaths::moon, KPIIconPaths::steps, KPIIconPaths::flame, KPIIconPaths::bodyPath, KPIIconPaths::pulse})
        EXPECT_FALSE(SVGPathParser::parse(path).isEmpty()) << path.toStdString();

    const QList<Element> moon = SVGPathParser::parse(KPIIconPaths::moon);
    EXPECT_EQ(moon.first().kind, ElementKind::move);
    EXPECT_EQ(moon.last().kind, ElementKind::close);
    // Leaves out the first and last elements, the move and the close checked just above, so
    // everything between them has to be a curve.
    EXPECT_TRUE(
        std::all_of(moon.begin() + 1, moon.end() - 1, [](const Element& e) { return e.kind == ElementKind::curve; }));
    // Two moves mean the icon consists of two separate outlines.
    const QList<Element> steps = SVGPathParser::parse(KPIIconPaths::steps);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const Element& e) { return e.kind == ElementKind::move; }),
              2);

    using K = KPIIconPaths::Kind;
    // Ids are matched with their case, so "Sleep" falls back to the pulse icon like an unknown or
    // empty id. Weight and fat share one icon.
    const std::pair<const char*, K> ids[] = {{"sleep", K::moon},  {"steps", K::steps}, {"workouts", K::flame},
                                             {"weight", K::body}, {"fat", K::body},    {"Sleep", K::pulse},
                                             {"", K::pulse},      {"hrv", K::pulse}};
    for (const auto& [id, kind] : ids)
        EXPECT_EQ(KPIIconPaths::kind(QString::fromUtf8(id)), kind) << id;
}

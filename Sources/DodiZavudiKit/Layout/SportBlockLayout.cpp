/*
 * Turns a nested list of sport blocks into a flat list of layout items and works out the
 * measurements needed to draw it. Choices are expanded first, through `SportBlockFlow::items`, and
 * the margin and section grid code works on that flat list, calling back into it for section
 * bodies. The same pick function has to be passed to each step, because a different answer changes
 * which blocks exist. KPI and table sizing stand apart and work on plain numbers and texts.
 * Nothing is cached, so results follow the current picks.
 */
#include "DodiZavudiKit/Layout/SportBlockLayout.h"

#include <QChar>

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

namespace {

// An empty `pick` is tested first, since calling an empty std::function throws. A picked option
// without a variant, such as one left from older data, falls back to `initial`.
QString chosenOption(const SportChoice& choice, const SportChoicePick& pick)
{
    const std::optional<QString> picked = pick ? pick(choice.id) : std::nullopt;
    return picked && choice.variants.contains(*picked) ? *picked : choice.initial;
}

// Replaces each choice by its pills followed by the selected variant's blocks, and recurses so
// that choices inside variants are expanded as well. No item in `out` therefore holds a
// `SportChoice`, which `SportBlockMargins::margins` relies on. Section bodies are left as they
// are.
void flatten(const QList<SportBlock>& blocks, const SportChoicePick& pick, QList<SportLayoutItem>& out)
{
    for (const SportBlock& block : blocks) {
        const SportChoice* choice = block.as<SportChoice>();
        if (!choice) {
            out.append({block});
            continue;
        }
        const QString selected = chosenOption(*choice, pick);
        out.append({SportPills{choice->id, choice->label, choice->options, selected}});
        // An option without a variant gives an empty list here, so the pills then stand alone.
        flatten(choice->variants.value(selected), pick, out);
    }
}

// En dash, em dash, minus, hyphen and plus. A cell starting with one leaves the decision about its
// column to the other cells.
bool isNumberSign(char32_t c) { return c == 0x2013 || c == 0x2014 || c == 0x2212 || c == U'-' || c == U'+'; }

// Unicode space separators and tabs; line breaks stay.
bool isTrimmed(char32_t c) { return c == U'\t' || QChar::category(c) == QChar::Separator_Space; }

} // namespace

qint64 SportKpiLayout::columns(qint64 count, double width)
{
    // Written as a negation so that a NaN width also gives one column.
    if (count < 1 || !(width > 0))
        return 1;
    if (std::isinf(width))
        return count;
    // The small addend lets an exact fit (298.4 for two columns) count as fitting.
    const double fitting = std::floor((width + spacing) / (minColumnWidth + spacing) + 0.000000001);
    // Clamped while still a double, so a huge width never overflows the integer conversion. For
    // example, 400 wide gives 410.4 / 154.4 = 2.66, so two columns, or one if `count` is 1.
    return qint64(std::clamp(fitting, 1.0, double(count)));
}

// There is one gap fewer than columns: three need 3 * 144 + 2 * 10.4 = 452.8.
double SportKpiLayout::idealWidth(qint64 count)
{
    return double(count) * minColumnWidth + double(std::max<qint64>(count - 1, 0)) * spacing;
}

double SportKpiLayout::columnWidth(qint64 columns, double width)
{
    if (!std::isfinite(width))
        return minColumnWidth;
    const double c = double(std::max<qint64>(columns, 1));
    // Gaps come off before the division: two columns in 298.4 get (298.4 - 10.4) / 2 = 144 each.
    const double w = (width - (c - 1) * spacing) / c;
    return w > 0 ? w : 0;
}

QList<SportLayoutItem> SportBlockFlow::items(const QList<SportBlock>& blocks, const SportChoicePick& choice)
{
    QList<SportLayoutItem> out;
    flatten(blocks, choice, out);
    return out;
}

std::optional<double> SportBlockFlow::bottom(const QList<SportLayoutItem>& items, bool inSection,
                                             const SportChoicePick& choice)
{
    if (items.isEmpty())
        return std::nullopt;
    return SportBlockMargins::margins(items.last(), inSection, choice).bottom;
}

// With a leading margin of 0, KPIs, a muted block and a note give 3.2, 13.12 and 13.12: the note's
// own 7.2 disappears into the larger margin above it.
QList<double> SportBlockFlow::gaps(const QList<SportLayoutItem>& items, double leadingMargin, bool inSection,
                                   const SportChoicePick& choice)
{
    QList<double> gaps;
    double above = leadingMargin;
    for (const SportLayoutItem& item : items) {
        const SportBlockMargins::Margins m = SportBlockMargins::margins(item, inSection, choice);
        gaps.append(SportBlockMargins::gap(above, m.top));
        above = m.bottom;
    }
    return gaps;
}

SportBlockMargins::Margins SportBlockMargins::margins(const SportBlock& block, bool inSection,
                                                      const SportChoicePick& choice)
{
    if (block.as<SportBlock::Kpis>())
        return {kpisTop, 0};
    if (const SportBlock::Section* section = block.as<SportBlock::Section>()) {
        // A note closes the section, so the body's last margin no longer reaches its lower edge.
        if (section->note)
            return {sectionTop, 0};
        // Without a note, the last body item's bottom margin becomes the section's own. An empty
        // body leaves just the title's margin.
        return {
            sectionTop,
            SportBlockFlow::bottom(SportBlockFlow::items(section->body, choice), true, choice).value_or(titleBottom)};
    }
    if (block.as<SportBlock::Line>() || block.as<SportBlock::Note>())
        return {noteTop, 0};
    if (block.as<SportBlock::Muted>())
        return {mutedMargin, mutedMargin};
    if (block.as<SportChoice>()) {
        // `flat` starts with the pills, so `first()` and the dereferenced bottom have a value. The
        // items hold no choice any more, so the recursion does not come back to this branch.
        const QList<SportLayoutItem> flat = SportBlockFlow::items({block}, choice);
        return {margins(flat.first(), inSection, choice).top, *SportBlockFlow::bottom(flat, inSection, choice)};
    }
    return {0, 0}; // charts, tables, scatter plots and grade profiles
}

SportBlockMargins::Margins SportBlockMargins::margins(const SportLayoutItem& item, bool inSection,
                                                      const SportChoicePick& choice)
{
    if (const SportBlock* block = item.block())
        return margins(*block, inSection, choice);
    return {inSection ? 0 : pillsTop, inSection ? sectionPillsBottom : 0};
}

qint64 SportTableLayout::columnCount(const std::optional<QList<QString>>& head, const QList<QList<QString>>& rows)
{
    qint64 count = head ? head->size() : 0;
    for (const QList<QString>& row : rows)
        count = std::max<qint64>(count, row.size());
    return count;
}

// Columns keep their content widths if these fit and `fill` is off; otherwise they are scaled in
// proportion to add up to `width`. Contents of 100 and 300 in 200 become 50 and 150.
QList<double> SportTableLayout::columnWidths(const QList<double>& contentWidths, double width, bool fill)
{
    if (contentWidths.isEmpty())
        return {};
    double sum = 0;
    for (const double w : contentWidths)
        sum += w;
    QList<double> widths;
    for (const double w : contentWidths) {
        // Must come before the scaling, which would divide by a zero sum.
        if (sum <= 0)
            widths.append(width / double(contentWidths.size()));
        else if (sum <= width && !fill)
            widths.append(w);
        else
            widths.append(width * w / sum);
    }
    return widths;
}

// A column is trailing if at least one cell starts with a digit and no cell starts with anything
// but a digit or a sign. "12 km" and "–" qualify together, while a column of dashes alone does
// not. The first column never does. Empty and missing cells have no say.
QList<bool> SportTableLayout::trailingColumns(const QList<QList<QString>>& rows, qint64 count)
{
    QList<bool> trailing;
    for (qint64 column = 0; column < count; ++column) {
        bool numeric = false;
        bool ruledOut = column == 0;
        for (const QList<QString>& row : rows) {
            if (ruledOut)
                break;
            if (column >= row.size())
                continue;
            // Decoded to full code points so that digits outside the 16-bit range are classified
            // correctly.
            const QList<uint> text = row.at(column).toUcs4();
            const auto first = std::find_if(text.begin(), text.end(), [](uint c) { return !isTrimmed(c); });
            if (first == text.end())
                continue;
            if (QChar::category(char32_t(*first)) == QChar::Number_DecimalDigit)
                numeric = true;
            else if (!isNumberSign(char32_t(*first)))
                ruledOut = true;
        }
        trailing.append(!ruledOut && numeric);
    }
    return trailing;
}

bool SportSectionGrid::isSection(const SportLayoutItem& item)
{
    return item.block() && item.block()->as<SportBlock::Section>();
}

// Compact means at least one block besides pills and no chart, scatter plot or grade profile among
// the expanded items. Picking another option can change the answer. A section nested in the body
// counts as a block without its own contents being looked at.
bool SportSectionGrid::isCompactSection(const SportLayoutItem& item, const SportChoicePick& choice)
{
    if (!isSection(item))
        return false;
    bool anyBlock = false;
    for (const SportLayoutItem& inner : SportBlockFlow::items(item.block()->as<SportBlock::Section>()->body, choice)) {
        const SportBlock* block = inner.block();
        if (!block)
            continue;
        if (block->as<SportChartView>() || block->as<SportScatterView>() || block->as<GradeProfileView>())
            return false;
        anyBlock = true;
    }
    return anyBlock;
}

std::optional<SportPills> SportSectionGrid::leadingPills(const SportLayoutItem& item, const SportChoicePick& choice)
{
    if (!isSection(item))
        return std::nullopt;
    const QList<SportLayoutItem> body = SportBlockFlow::items(item.block()->as<SportBlock::Section>()->body, choice);
    if (body.isEmpty() || !body.first().pills())
        return std::nullopt;
    return *body.first().pills();
}

// Pairs neighbours greedily from the front and keeps their order: three compact sections give {0,
// 1} and {2}, while a chart section between two compact ones leaves all three alone.
QList<QList<qint64>> SportSectionGrid::groups(const QList<SportLayoutItem>& items, const SportChoicePick& choice)
{
    QList<QList<qint64>> groups;
    for (qint64 i = 0; i < items.size();) {
        if (i + 1 < items.size() && isCompactSection(items[i], choice) && isCompactSection(items[i + 1], choice)) {
            groups.append(QList<qint64>{i, i + 1});
            i += 2;
        } else {
            groups.append(QList<qint64>{i});
            i += 1;
        }
    }
    return groups;
}

} // namespace DodiZavudiKit

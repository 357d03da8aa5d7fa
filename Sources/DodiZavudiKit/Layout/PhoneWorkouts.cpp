/*
 * Filters and reshapes workout and sport answers for display. Two functions choose data: the list
 * entries of one sport, and a sport's figures, found by a recursive walk through nested sections.
 * The other two cut texts at a shared separator, one into a heading and one into tiles. Nothing is
 * stored between calls.
 */
#include "DodiZavudiKit/Layout/PhoneWorkouts.h"

namespace DodiZavudiKit {

namespace {

const QString separator = QStringLiteral(" \u00B7 ");

// Depth first: a section's body is searched before the blocks that follow the section. A figures
// block ends the search even when its list is empty, so nothing comes back only if there is no
// such block at all.
std::optional<QList<SportBlock::Kpi>> firstKpis(const QList<SportBlock>& blocks)
{
    for (const SportBlock& block : blocks) {
        if (const auto* kpis = block.as<SportBlock::Kpis>())
            return kpis->items;
        if (const auto* section = block.as<SportBlock::Section>())
            if (std::optional<QList<SportBlock::Kpi>> found = firstKpis(section->body))
                return found;
    }
    return std::nullopt;
}

// Spaces and tabs only: a line break inside a tile is the core's.
QString trimmedOfBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QList<WorkoutListEntry> PhoneWorkouts::entries(const WorkoutExploreView& explore, const std::optional<QString>& sport,
                                               const QString& allID)
{
    if (!sport || *sport == allID)
        return explore.list;
    QList<WorkoutListEntry> matching;
    for (const WorkoutListEntry& entry : explore.list)
        if (entry.sport == sport)
            matching.append(entry);
    return matching;
}

std::optional<QList<SportBlock::Kpi>> PhoneWorkouts::kpis(const SportFocusView& focus, const QString& sport)
{
    const auto found = focus.sports.constFind(sport);
    if (found == focus.sports.cend())
        return std::nullopt;
    // An unknown sport and a sport without a figures block give the same result: nothing.
    return firstKpis(*found);
}

PhoneWorkouts::Heading PhoneWorkouts::phoneHeading(const WorkoutSummaryView& workout)
{
    // "A · B · C" becomes the title "A" and the subtitle "B · C"; a title without the separator
    // stays whole and has no subtitle.
    QStringList pieces = workout.title.split(separator);
    if (pieces.size() < 2)
        return {workout.title, std::nullopt};
    const QString first = pieces.takeFirst();
    return {first, pieces.join(separator)};
}

QList<QString> PhoneWorkouts::phoneTiles(const WorkoutSummaryView& workout)
{
    QList<QString> lines{workout.line};
    if (workout.sportLine)
        lines.append(*workout.sportLine);
    QList<QString> tiles;
    for (const QString& line : lines)
        for (const QString& piece : line.split(separator)) {
            // Trimming comes before the empty test, so a piece made only of blanks gives no tile
            // either.
            const QString tile = trimmedOfBlanks(piece);
            if (!tile.isEmpty())
                tiles.append(tile);
        }
    return tiles;
}

} // namespace DodiZavudiKit

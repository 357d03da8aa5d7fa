/*
 * Sorts a workout's analysis blocks into page parts, in the order of `allCases`, and decides what
 * else each part shows. Parts with nothing to show are dropped, so the list can be empty, which
 * differs from the nullopt returned without part titles.
 */
#include "DodiZavudiKit/Layout/WorkoutPageLayout.h"

namespace DodiZavudiKit {

std::optional<QList<WorkoutPageSection>> WorkoutPageLayout::sections(const WorkoutSummaryView& workout,
                                                                     bool consentPending)
{
    if (!workout.partTitles)
        return std::nullopt;
    const QList<SportBlock> analysis = workout.analysis.value_or(QList<SportBlock>());
    QList<WorkoutPageSection> sections;
    for (const WorkoutPart part : allCases<WorkoutPart>()) {
        WorkoutPageSection section;
        section.part = part;
        section.title = workout.partTitles->title(part);
        for (const SportBlock& block : analysis) {
            const SportBlock::Section* inner = block.as<SportBlock::Section>();
            if (!inner) {
                // Blocks outside any section have no part of their own and go to `parts`, as do
                // sections without one.
                if (part == WorkoutPart::parts)
                    section.blocks.append(block);
                continue;
            }
            if (inner->part.value_or(WorkoutPart::parts) != part)
                continue;
            // A copy, so clearing the title leaves the workout's own block untouched.
            SportBlock shown = block;
            if (inner->title == section.title)
                std::get<SportBlock::Section>(shown.payload).title.clear(); // the heading is not repeated
            section.blocks.append(std::move(shown));
        }
        section.showsSeries = part == WorkoutPart::course && workout.series;
        // `showsSeries` must be set first: it guarantees that `workout.series` holds a value here.
        section.showsSeriesTitle = section.showsSeries && workout.series->title != section.title;
        section.showsEnvironment =
            part == WorkoutPart::environment && (workout.route || (workout.extrasKey && consentPending));
        if (!section.blocks.isEmpty() || section.showsSeries || section.showsEnvironment)
            sections.append(std::move(section));
    }
    return sections;
}

} // namespace DodiZavudiKit

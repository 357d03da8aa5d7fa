/*
 * Turns health samples and workouts into records that use the names, identifiers and date format
 * of the Apple Health export. A sample becomes one flat record or is dropped; a workout becomes
 * one record with nested statistics, metadata, samples, route and events. The dates pass through
 * exportDate, which depends on the mapper's time zone, its only state. Helpers build the nested
 * lists, and those that end up empty become nullopt, so that encoding leaves their keys out.
 */
#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"

#include "DodiZavudiKit/HealthImport/HealthKitCatalog.h"

#include <QHash>

#include <array>
#include <charconv>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// The table is built on the first call and shared, unchanged, by later ones; initialising a static
// local is thread-safe. A hash suits the codes because they have gaps: 80 is followed by 82, and
// 84 by 3000.
const QHash<quint64, QString>& activityTable()
{
    static const QHash<quint64, QString> table = [] {
        static constexpr std::array<std::pair<quint64, const char16_t*>, 84> rows{{
            {1, u"AmericanFootball"},
            {2, u"Archery"},
            {3, u"AustralianFootball"},
            {4, u"Badminton"},
            {5, u"Baseball"},
            {6, u"Basketball"},
            {7, u"Bowling"},
            {8, u"Boxing"},
            {9, u"Climbing"},
            {10, u"Cricket"},
            {11, u"CrossTraining"},
            {12, u"Curling"},
            {13, u"Cycling"},
            {14, u"Dance"},
            {15, u"DanceInspiredTraining"},
            {16, u"Elliptical"},
            {17, u"EquestrianSports"},
            {18, u"Fencing"},
            {19, u"Fishing"},
            {20, u"FunctionalStrengthTraining"},
            {21, u"Golf"},
            {22, u"Gymnastics"},
            {23, u"Handball"},
            {24, u"Hiking"},
            {25, u"Hockey"},
            {26, u"Hunting"},
            {27, u"Lacrosse"},
            {28, u"MartialArts"},
            {29, u"MindAndBody"},
            {30, u"MixedMetabolicCardioTraining"},
            {31, u"PaddleSports"},
            {32, u"Play"},
            {33, u"PreparationAndRecovery"},
            {34, u"Racquetball"},
            {35, u"Rowing"},
            {36, u"Rugby"},
            {37, u"Running"},
            {38, u"Sailing"},
            {39, u"SkatingSports"},
            {40, u"SnowSports"},
            {41, u"Soccer"},
            {42, u"Softball"},
            {43, u"Squash"},
            {44, u"StairClimbing"},
            {45, u"SurfingSports"},
            {46, u"Swimming"},
            {47, u"TableTennis"},
            {48, u"Tennis"},
            {49, u"TrackAndField"},
            {50, u"TraditionalStrengthTraining"},
            {51, u"Volleyball"},
            {52, u"Walking"},
            {53, u"WaterFitness"},
            {54, u"WaterPolo"},
            {55, u"WaterSports"},
            {56, u"Wrestling"},
            {57, u"Yoga"},
            {58, u"Barre"},
            {59, u"CoreTraining"},
            {60, u"CrossCountrySkiing"},
            {61, u"DownhillSkiing"},
            {62, u"Flexibility"},
            {63, u"HighIntensityIntervalTraining"},
            {64, u"JumpRope"},
            {65, u"Kickboxing"},
            {66, u"Pilates"},
            {67, u"Snowboarding"},
            {68, u"Stairs"},
            {69, u"StepTraining"},
            {70, u"WheelchairWalkPace"},
            {71, u"WheelchairRunPace"},
            {72, u"TaiChi"},
            {73, u"MixedCardio"},
            {74, u"HandCycling"},
            {75, u"DiscSports"},
            {76, u"FitnessGaming"},
            {77, u"CardioDance"},
            {78, u"SocialDance"},
            {79, u"Pickleball"},
            {80, u"Cooldown"},
            {82, u"SwimBikeRun"},
            {83, u"Transition"},
            {84, u"UnderwaterDiving"},
            {3000, u"Other"},
        }};
        QHash<quint64, QString> built;
        for (const auto& [raw, name] : rows)
            built.insert(raw, QString::fromUtf16(name));
        return built;
    }();
    return table;
}

// Maps the category names of one sample type to export values. The exported text is prefix plus
// suffix, so asleepCore becomes HKCategoryValueSleepAnalysisAsleepCore.
struct CategoryTable {
    const char16_t* type;
    const char16_t* prefix;
    // Pairs of snapshot name and suffix. The array has six slots for each type, and a type with
    // fewer names fills the rest with null pairs.
    std::array<std::pair<const char16_t*, const char16_t*>, 6> suffixes;
};

// Name and suffix can differ by more than case: asleepUnspecified is exported with the plain
// suffix Asleep.
constexpr std::array<CategoryTable, 2> categoryTables{{
    {u"HKCategoryTypeIdentifierSleepAnalysis",
     u"HKCategoryValueSleepAnalysis",
     {{{u"inBed", u"InBed"},
       {u"asleepUnspecified", u"Asleep"},
       {u"asleepCore", u"AsleepCore"},
       {u"asleepDeep", u"AsleepDeep"},
       {u"asleepREM", u"AsleepREM"},
       {u"awake", u"Awake"}}}},
    {u"HKCategoryTypeIdentifierMenstrualFlow",
     u"HKCategoryValueMenstrualFlow",
     {{{u"unspecified", u"Unspecified"},
       {u"light", u"Light"},
       {u"medium", u"Medium"},
       {u"heavy", u"Heavy"},
       {u"none", u"None"},
       {nullptr, nullptr}}}},
}};

} // namespace

QString AppleRecordMapper::exportDate(const QDateTime& instant) const
{
    const QDateTime local = instant.toTimeZone(m_timeZone);
    const QDate date = local.date();
    const QTime time = local.time();
    // The offset is looked up for the instant itself, so a zone with daylight saving gives summer
    // and winter dates different offsets, in step with the local time above.
    const int offset = m_timeZone.offsetFromUtc(instant);
    // The sign is printed on its own, so hours and minutes are taken from the magnitude. An offset
    // of -12600 seconds gives 12600 / 3600 = 3 hours and 210 - 180 = 30 minutes, written as -0330.
    // A zero offset gets a plus sign.
    const int s = std::abs(offset);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d %c%02d%02d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), offset >= 0 ? '+' : '-', s / 3600,
                             s / 60 - (s / 3600) * 60);
}

// Writes whole numbers without a decimal point and others with the fewest digits that read back as
// the same double: 25.0 becomes "25" and 25.5 stays "25.5". The 1e15 limit keeps the cast to
// qint64 well inside its range.
QString AppleRecordMapper::number(double x)
{
    // Fixed notation throughout ("0.0001", never "1e-04"): the longest, the smallest subnormal, fits.
    char buffer[400];
    std::to_chars_result written{};
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15)
        written = std::to_chars(buffer, buffer + sizeof buffer, qint64(x)); // -0.0 becomes "0"
    else
        written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    // std::to_chars writes no terminating null, so the length has to come from the end pointer it
    // returns.
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// A code without a row falls back to Other: 37 gives HKWorkoutActivityTypeRunning, 9999 gives
// HKWorkoutActivityTypeOther.
QString AppleRecordMapper::activityName(quint64 raw)
{
    return u"HKWorkoutActivityType"_s + activityTable().value(raw, u"Other"_s);
}

// Gives nullopt for a type without a table and for a name its table lacks; record() then drops the
// sample. Both comparisons are case-sensitive.
std::optional<QString> AppleRecordMapper::categoryValue(const QString& type, const QString& name)
{
    for (const CategoryTable& table : categoryTables) {
        if (type != QStringView(table.type))
            continue;
        // The null test skips the padding pairs, so an empty name cannot match one of them.
        for (const auto& [raw, suffix] : table.suffixes)
            if (raw && name == QStringView(raw))
                return QString::fromUtf16(table.prefix) + QString::fromUtf16(suffix);
    }
    return std::nullopt;
}

// Gives nullopt for a type the catalogue does not know, and for a sample whose value cannot be
// expressed. Only the catalogue entry decides whether the number or the category name is read.
std::optional<AppleRecord> AppleRecordMapper::record(const HealthSampleSnapshot& sample) const
{
    const std::optional<HealthKitCatalog::Entry> entry = HealthKitCatalog::entry(sample.type);
    if (!entry)
        return std::nullopt;
    AppleAttributes attrs{{u"type"_s, sample.type},
                          {u"sourceName"_s, sample.source},
                          {u"startDate"_s, exportDate(sample.start)},
                          {u"endDate"_s, exportDate(sample.end)}};
    if (!entry->isCategory()) {
        // A quantity needs both a number and its unit. The presence test comes first because the
        // finiteness test dereferences the value.
        if (!sample.value || !sample.unit || !std::isfinite(*sample.value))
            return std::nullopt;
        attrs.insert(u"value"_s, *sample.value);
        attrs.insert(u"unit"_s, *sample.unit);
    } else {
        const std::optional<QString> name =
            sample.category ? categoryValue(sample.type, *sample.category) : std::nullopt;
        if (!name)
            return std::nullopt;
        // A category puts its name under the same key a quantity uses for its number, and gets no
        // unit.
        attrs.insert(u"value"_s, *name);
    }
    // The empty braces make the five optional lists nullopt rather than empty lists, so a plain
    // record encodes only its tag and attributes.
    return AppleRecord{AppleRecord::Tag::record, attrs, {}, {}, {}, {}, {}};
}

// The duration arrives in seconds and leaves in minutes, so 5400 becomes 90. Distance and energy
// are each inserted together with their unit or not at all.
AppleAttributes AppleRecordMapper::workoutAttributes(const HealthWorkoutSnapshot& workout) const
{
    AppleAttributes attrs{{u"workoutActivityType"_s, activityName(workout.activityType)},
                          {u"duration"_s, workout.durationS / 60},
                          {u"durationUnit"_s, u"min"_s},
                          {u"sourceName"_s, workout.source},
                          {u"startDate"_s, exportDate(workout.start)},
                          {u"endDate"_s, exportDate(workout.end)}};
    // An empty device or product type counts as missing, so no blank attribute is written.
    if (workout.device && !workout.device->isEmpty())
        attrs.insert(u"device"_s, *workout.device);
    if (workout.productType && !workout.productType->isEmpty())
        attrs.insert(u"productType"_s, *workout.productType);
    if (workout.distanceM) {
        attrs.insert(u"totalDistance"_s, *workout.distanceM);
        attrs.insert(u"totalDistanceUnit"_s, u"m"_s);
    }
    if (workout.energyKcal) {
        attrs.insert(u"totalEnergyBurned"_s, *workout.energyKcal);
        attrs.insert(u"totalEnergyBurnedUnit"_s, u"kcal"_s);
    }
    return attrs;
}

namespace {

// Each statistic gives one entry with type and unit, even when average, maximum and sum are all
// missing; only those present get a key.
QList<AppleAttributes> statisticsOf(const HealthWorkoutSnapshot& workout)
{
    QList<AppleAttributes> list;
    for (const HealthWorkoutSnapshot::Statistic& stat : workout.stats) {
        AppleAttributes attrs{{u"type"_s, stat.type}, {u"unit"_s, stat.unit}};
        const std::pair<QString, std::optional<double>> values[] = {
            {u"average"_s, stat.average}, {u"maximum"_s, stat.maximum}, {u"sum"_s, stat.sum}};
        for (const auto& [name, value] : values)
            if (value)
                attrs.insert(name, *value);
        list.append(attrs);
    }
    return list;
}

QList<AppleRecord::Metadata> metadataOf(const HealthWorkoutSnapshot::Metadata& metadata)
{
    QList<AppleRecord::Metadata> list;
    if (metadata.indoor)
        list.append({u"HKIndoorWorkout"_s, *metadata.indoor ? u"1"_s : u"0"_s});
    if (metadata.elevationAscendedCm)
        list.append({u"HKElevationAscended"_s, AppleRecordMapper::number(*metadata.elevationAscendedCm) + u" cm"_s});
    if (metadata.lapLengthM)
        list.append({u"HKLapLength"_s, AppleRecordMapper::number(*metadata.lapLengthM) + u" m"_s});
    if (metadata.swimmingLocation)
        list.append({u"HKSwimmingLocationType"_s, QString::number(*metadata.swimmingLocation)});
    return list;
}

// Turns an empty list into nullopt, which is how a workout record says that it has no such data.
template <typename T> std::optional<QList<T>> unlessEmpty(QList<T> list)
{
    if (list.isEmpty())
        return std::nullopt;
    return list;
}

} // namespace

// Heart rates come first and stroke counts after them, each in snapshot order; the two are not
// merged by time.
QList<AppleAttributes> AppleRecordMapper::workoutSamples(const HealthWorkoutSnapshot& workout) const
{
    QList<AppleAttributes> list;
    for (const HealthWorkoutSnapshot::HeartRateSample& sample : workout.heartRate) {
        if (!std::isfinite(sample.bpm))
            continue;
        // A heart rate is a single moment, so one formatted date serves as both start and end.
        const QString at = exportDate(sample.at);
        list.append({{u"type"_s, u"HKQuantityTypeIdentifierHeartRate"_s},
                     {u"sourceName"_s, sample.source},
                     {u"unit"_s, u"count/min"_s},
                     {u"startDate"_s, at},
                     {u"endDate"_s, at},
                     {u"value"_s, sample.bpm}});
    }
    for (const HealthWorkoutSnapshot::StrokeCount& strokes : workout.strokeCounts) {
        // The negated comparison also rejects NaN, for which count > 0 is false; the second test
        // is there for infinity.
        if (!(strokes.count > 0) || !std::isfinite(strokes.count))
            continue;
        // Stroke counts take the workout's source, whereas heart rates carry their own.
        list.append({{u"type"_s, u"HKQuantityTypeIdentifierSwimmingStrokeCount"_s},
                     {u"sourceName"_s, workout.source},
                     {u"unit"_s, u"count"_s},
                     {u"startDate"_s, exportDate(strokes.start)},
                     {u"endDate"_s, exportDate(strokes.end)},
                     {u"value"_s, strokes.count}});
    }
    return list;
}

QList<AppleRecord::Event> AppleRecordMapper::workoutEvents(const HealthWorkoutSnapshot& workout) const
{
    QList<AppleRecord::Event> list;
    for (const HealthWorkoutSnapshot::Event& event : workout.events) {
        // Events with a zero, negative or non-finite duration are left out, NaN being caught by
        // the negated comparison.
        if (!(event.durationS > 0) || !std::isfinite(event.durationS))
            continue;
        // Any kind other than lap is exported as a segment.
        const bool lap = event.kind == HealthWorkoutSnapshot::Event::Kind::lap;
        AppleRecord::Event mapped{{{u"type"_s, lap ? u"HKWorkoutEventTypeLap"_s : u"HKWorkoutEventTypeSegment"_s},
                                   {u"date"_s, exportDate(event.start)},
                                   {u"duration"_s, event.durationS / 60},
                                   {u"durationUnit"_s, u"min"_s}},
                                  std::nullopt};
        // Without a stroke style the metadata stays nullopt, so the event is encoded without that
        // key.
        if (event.strokeStyle)
            mapped.metadata =
                QList<AppleRecord::Metadata>{{u"HKSwimmingStrokeStyle"_s, QString::number(*event.strokeStyle)}};
        list.append(mapped);
    }
    return list;
}

QList<AppleAttributes> AppleRecordMapper::workoutRoute(const HealthWorkoutSnapshot& workout) const
{
    QList<AppleAttributes> list;
    // Fewer than two points make no path, so the list stays empty and the record ends up without a
    // route.
    if (workout.route.size() < 2)
        return list;
    // Routes of up to 180 points are kept whole. With 500 points the step is 499 / 179, about
    // 2.79, so indexes 0, 3, 6, 8 and so on are taken, up to 499.
    for (const HealthWorkoutSnapshot::RoutePoint& point : downsample(workout.route, routeMax)) {
        AppleAttributes attrs{{u"lat"_s, point.lat}, {u"lon"_s, point.lon}, {u"date"_s, exportDate(point.at)}};
        // A point without a usable elevation is still kept, only without the ele key.
        if (point.ele && std::isfinite(*point.ele))
            attrs.insert(u"ele"_s, *point.ele);
        list.append(attrs);
    }
    return list;
}

QList<AppleRecord> AppleRecordMapper::records(const QList<HealthSampleSnapshot>& samples,
                                              const QList<HealthWorkoutSnapshot>& workouts) const
{
    QList<AppleRecord> records;
    // This is an upper bound: samples may be dropped, while each workout adds exactly one record.
    records.reserve(samples.size() + workouts.size());
    for (const HealthSampleSnapshot& sample : samples)
        if (std::optional<AppleRecord> mapped = record(sample))
            records.append(std::move(*mapped));
    for (const HealthWorkoutSnapshot& workout : workouts)
        records.append(record(workout));
    return records;
}

AppleRecord AppleRecordMapper::record(const HealthWorkoutSnapshot& workout) const
{
    // The values fill the members by position, and statistics, samples and route have the same
    // type, so the compiler would not notice a swap.
    return AppleRecord{AppleRecord::Tag::workout,
                       workoutAttributes(workout),
                       unlessEmpty(statisticsOf(workout)),
                       unlessEmpty(metadataOf(workout.metadata)),
                       unlessEmpty(workoutSamples(workout)),
                       unlessEmpty(workoutRoute(workout)),
                       unlessEmpty(workoutEvents(workout))};
}

} // namespace DodiZavudiKit

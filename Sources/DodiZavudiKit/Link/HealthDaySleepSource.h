#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace DodiZavudiKit {

class JSONValue;

// One night as the core counts it: milliseconds since 1970 and the minutes actually slept.
struct HealthSleepSpan {
    qint64 start = 0;
    qint64 end = 0;
    qint64 minutes = 0;

    bool operator==(const HealthSleepSpan&) const = default;
    // All three keys required; throws DecodingError.
    static HealthSleepSpan decode(const JSONValue& value);
};

// Where the day entries provider gets the nights of a day ("yyyy-MM-dd") from.
class HealthDaySleepSource {
public:
    virtual ~HealthDaySleepSource() = default;
    virtual QCoro::Task<QList<HealthSleepSpan>> daySleep(QString day) const = 0;
};

} // namespace DodiZavudiKit

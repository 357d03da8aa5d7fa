#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace DodiZavudiKit {

// One notification of the core: "event" with a name and its data (null when it carried none).
struct CoreEvent {
    QString name;
    JSONValue data;

    bool operator==(const CoreEvent&) const = default;
};

// An unbounded, ordered stream of events with one consumer. Nothing is dropped while it is open;
// events yielded before finish() are still read after it.
class EventStream {
public:
    EventStream();
    ~EventStream();
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    void yield(CoreEvent event);
    void finish();
    bool isFinished() const;

    // The next event, or none once the stream is finished and read to its end. The waiting consumer
    // is resumed from the event loop, never inside yield() or finish().
    QCoro::Task<std::optional<CoreEvent>> next();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace DodiZavudiKit

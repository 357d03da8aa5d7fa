#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"

#include <QCoro/QCoroTask>

namespace BramwickLinkCore {

// The answer to "app.prepareUpdate".
enum class LinkUpdateAnswer { ok, busy };

JSONValue toJSON(LinkUpdateAnswer answer);

// An app that can get out of the way of an update the assistant app runs. It acts on `ok` in
// `answerSent`, after the caller has its answer.
class LinkUpdateResponder {
public:
    virtual ~LinkUpdateResponder() = default;
    virtual QCoro::Task<LinkUpdateAnswer> prepareUpdate() = 0;
    virtual QCoro::Task<> answerSent(LinkUpdateAnswer answer) = 0;
};

} // namespace BramwickLinkCore

#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/Protocol/Hello.h"
#include "BramwickLinkCore/Protocol/LinkErrorCode.h"
#include "BramwickLinkCore/Writer/WriterRecord.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace BramwickLink {

using BramwickLinkCore::JSONValue;

// The application's side of the link: what the server cannot answer by itself. Called from many
// requests at once; failures are LinkError values, anything else reaches the peer as "internal error".
class LinkAppHandler {
public:
    virtual ~LinkAppHandler() = default;

    virtual QCoro::Task<BramwickLinkCore::HelloResponse> hello(BramwickLinkCore::HelloRequest request) = 0;
    virtual QCoro::Task<JSONValue> status() = 0;
    virtual QCoro::Task<> open(std::optional<QString> view, std::optional<QString> id) = 0;
    virtual QCoro::Task<JSONValue> ask(QString question, std::optional<JSONValue> range);
    virtual QCoro::Task<BramwickLinkCore::WriterRecord> setWriter(BramwickLinkCore::WriterMode mode) = 0;
    virtual QCoro::Task<JSONValue> call(QString method, std::optional<JSONValue> params);
};

} // namespace BramwickLink

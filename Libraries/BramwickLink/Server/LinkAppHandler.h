#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/Protocol/Hello.h"
#include "BramwickLinkCore/Protocol/LinkErrorCode.h"
#include "BramwickLinkCore/Writer/WriterRecord.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace BramwickLink {

using BramwickLinkCore::JSONValue;

// The application's side of the link: what the server cannot answer by itself. Called from many
// requests at once; failures are LinkError values, anything else reaches the peer as "internal error".
class LinkAppHandler {
public:
    // What `call` answers for a method whatever its parameters, written as JSON, when that needs
    // nothing the GUI thread owns; nothing for every other method. Runs on the link's I/O thread.
    using ImmediateAnswer = std::function<std::optional<QByteArray>(const QString& method)>;

    virtual ~LinkAppHandler() = default;

    virtual QCoro::Task<BramwickLinkCore::HelloResponse> hello(BramwickLinkCore::HelloRequest request) = 0;
    virtual QCoro::Task<JSONValue> status() = 0;
    virtual QCoro::Task<> open(std::optional<QString> view, std::optional<QString> id) = 0;
    virtual QCoro::Task<JSONValue> ask(QString question, std::optional<JSONValue> range);
    virtual QCoro::Task<BramwickLinkCore::WriterRecord> setWriter(BramwickLinkCore::WriterMode mode) = 0;
    virtual QCoro::Task<JSONValue> call(QString method, std::optional<JSONValue> params);
    // Taken once, when the server is made; empty when every answer needs the GUI thread.
    virtual ImmediateAnswer immediateAnswer() const { return {}; }
};

} // namespace BramwickLink

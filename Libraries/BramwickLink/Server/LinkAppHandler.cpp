/*
 * Default ask() and call() for applications that offer neither: both fail with methodNotFound.
 */
#include "BramwickLink/Server/LinkAppHandler.h"

namespace BramwickLink {

using BramwickLinkCore::LinkError;
using BramwickLinkCore::LinkErrorCode;

QCoro::Task<JSONValue> LinkAppHandler::ask(QString, std::optional<JSONValue>)
{
    throw LinkError(LinkErrorCode::methodNotFound);
    // Unreachable, but it makes this a coroutine, so the error surfaces at co_await.
    co_return JSONValue();
}

QCoro::Task<JSONValue> LinkAppHandler::call(QString, std::optional<JSONValue>)
{
    throw LinkError(LinkErrorCode::methodNotFound);
    co_return JSONValue();
}

} // namespace BramwickLink

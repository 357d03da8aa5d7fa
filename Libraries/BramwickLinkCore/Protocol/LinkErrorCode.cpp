/*
 * Holds the default message of each error code in one table, which serves both the lookup from a
 * received number and the text of a LinkError.
 */
#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include <array>

namespace BramwickLinkCore {

namespace {

struct CodeRow {
    LinkErrorCode code;
    const char* message;
};

// A new code needs a row here and a larger array size. Without the row its number is not
// recognized and its default message is empty.
constexpr std::array<CodeRow, 11> table{{
    {LinkErrorCode::parse, "parse error"},
    {LinkErrorCode::invalidRequest, "invalid request"},
    {LinkErrorCode::methodNotFound, "method not found"},
    {LinkErrorCode::invalidParams, "invalid params"},
    {LinkErrorCode::internalError, "internal error"},
    {LinkErrorCode::appError, "app error"},
    {LinkErrorCode::protocolTooOld, "protocol_too_old"},
    {LinkErrorCode::busy, "busy"},
    {LinkErrorCode::notFound, "not_found"},
    {LinkErrorCode::timeout, "timeout"},
    {LinkErrorCode::notWriter, "not_writer"},
}};

} // namespace

// A number without a row, such as -32002, gives nothing, so the caller decides how to treat
// foreign codes.
std::optional<LinkErrorCode> linkErrorCodeFromRaw(qint64 raw)
{
    for (const CodeRow& row : table)
        if (rawValue(row.code) == raw)
            return row.code;
    return std::nullopt;
}

QString defaultMessage(LinkErrorCode code)
{
    for (const CodeRow& row : table)
        if (row.code == code)
            return QString::fromLatin1(row.message);
    return {};
}

// what() carries the default text even when a message is given; the given one is available through
// message() alone.
LinkError::LinkError(LinkErrorCode code, std::optional<QString> message, std::optional<JSONValue> data)
    : std::runtime_error(defaultMessage(code).toStdString()), m_code(code),
      m_message(message.value_or(defaultMessage(code))), m_data(std::move(data))
{
}

} // namespace BramwickLinkCore

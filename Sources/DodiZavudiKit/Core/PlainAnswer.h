#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace DodiZavudiKit {

// An answer line that is nothing but a plain answer: a JSON object of an integer "id", a "result" and
// at most a string "jsonrpc", each key once. Gives the id and the exact bytes of the result, whose
// own validity is left to whoever reads them. Any other line gives none, and is read as a whole.
struct PlainAnswer {
    qint64 id;
    QByteArrayView result; // inside the line

    static std::optional<PlainAnswer> find(const QByteArray& line);
};

} // namespace DodiZavudiKit

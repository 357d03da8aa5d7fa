#pragma once

#include <QString>

#include <stdexcept>

namespace Platform {

// A file or folder operation that failed; `errorCode` is the errno value when there is one.
class FileError : public std::runtime_error {
public:
    FileError(const QString& what, int errorCode = 0) : std::runtime_error(what.toStdString()), m_errorCode(errorCode)
    {
    }
    int errorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};

} // namespace Platform

#pragma once

#include "DodiZavudiKit/IOSData/KeyStore.h"

#include <QString>

#include <exception>

namespace DodiZavudiKit {

class IOSDataResetError : public std::exception {
public:
    enum class Kind { importStateOutsideFolder };

    explicit IOSDataResetError(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    const char* what() const noexcept override { return "IOSDataResetError"; }
    bool operator==(const IOSDataResetError&) const = default;

private:
    Kind m_kind;
};

// Deletes everything the phone build keeps: the data key, then the whole data folder (core data,
// import state and metrics within it), following no symbolic link.
namespace IOSDataReset {

// Throws IOSDataResetError before touching anything when the import state lies outside the data
// folder, the key store's KeyStoreError with the folder untouched, or Platform::FileError.
void wipe(const QString& base, KeyStore& keyStore, const QString& importStatePath);

} // namespace IOSDataReset

} // namespace DodiZavudiKit

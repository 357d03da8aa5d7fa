#pragma once

#include "DodiZavudiKit/IOSData/KeyStore.h"

#include <QString>

namespace DodiZavudiKit {

// The data key as an item of the Secret Service (service and account attributes, raw bytes). Only a
// confirmed absence from a reachable service reads as no key; a locked item whose unlock does not
// happen is not readable now; everything else fails with the service's error code.
class KeychainKeyStore : public KeyStore {
public:
    static QString appService();
    static inline const QString appAccount = QStringLiteral("data-key");

    KeychainKeyStore(QString service, QString account);

    std::optional<Platform::SecretBytes> read() override;
    void add(QByteArrayView key) override;
    void remove() override;

private:
    QString m_service;
    QString m_account;
};

} // namespace DodiZavudiKit

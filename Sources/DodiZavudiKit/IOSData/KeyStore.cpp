/*
 * Turns a thrown KeyStoreError into a value; other exceptions pass through.
 */
#include "DodiZavudiKit/IOSData/KeyStore.h"

namespace DodiZavudiKit {

KeyStore::ReadResult KeyStore::readResult()
{
    try {
        return read();
    } catch (const KeyStoreError& error) {
        return error;
    }
}

} // namespace DodiZavudiKit

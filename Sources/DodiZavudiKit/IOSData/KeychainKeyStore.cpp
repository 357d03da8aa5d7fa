/*
 * Keeps the data key in the Secret Service through libsecret's blocking calls. Reading, adding and
 * removing each get a service handle, build the two lookup attributes and go through the same
 * search helper before acting on what it found. GLib errors are turned into KeyStoreError by
 * errorOf, and small owning types release errors, item lists and the service reference when a
 * KeyStoreError leaves a method early.
 */
#include "DodiZavudiKit/IOSData/KeychainKeyStore.h"

#include "DodiZavudiKit/App/Identity/AppIdentity.h"

#include <libsecret/secret.h>

#include <memory>

namespace DodiZavudiKit {

namespace {

const SecretSchema* keySchema()
{
    // Items are found by their two attributes alone, whatever schema name wrote them.
    static const SecretSchema schema = {"org.freedesktop.Secret.Generic",
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
                                        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// GLib expects the error slot to be null on entry, so each box serves a single call.
struct ErrorBox {
    GError* error = nullptr;
    ~ErrorBox()
    {
        if (error)
            g_error_free(error);
    }
    GError** out() { return &error; }
};

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Service = std::unique_ptr<SecretService, ObjectUnref>;

struct ItemList {
    GList* items = nullptr;
    ~ItemList() { g_list_free_full(items, g_object_unref); }
};

// A refusal that a later unlock may lift reads as not readable now; anything else keeps its code.
KeyStoreError errorOf(const GError* error)
{
    if ((error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return KeyStoreError::notReadableNow();
    // A GError code can be 0 (G_IO_ERROR_FAILED is), and it becomes -1 so that a failure never
    // carries status 0. The error's domain is not kept, so equal codes from two domains look the
    // same.
    return KeyStoreError::failed(error->code == 0 ? -1 : qint32(error->code));
}

Service connect()
{
    ErrorBox box;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, box.out());
    if (!service)
        throw box.error ? errorOf(box.error) : KeyStoreError::failed(-1);
    return Service(service);
}

// The table is made without free functions: it borrows the key literals and the buffers of the two
// byte arrays, which must therefore stay unchanged for as long as the table is used. Copying is
// off because a second owner would release the same table again.
class Attributes {
public:
    Attributes(const QString& service, const QString& account)
        : m_service(service.toUtf8()), m_account(account.toUtf8()), m_table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(m_table, gpointer("service"), m_service.data());
        g_hash_table_insert(m_table, gpointer("account"), m_account.data());
    }
    ~Attributes() { g_hash_table_unref(m_table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    GHashTable* table() const { return m_table; }

private:
    QByteArray m_service;
    QByteArray m_account;
    GHashTable* m_table;
};

// The matching items; unlocked on request, which a headless session cannot grant.
void search(SecretService* service, const Attributes& attributes, int flags, ItemList& found)
{
    ErrorBox box;
    found.items = secret_service_search_sync(service, keySchema(), attributes.table(), SecretSearchFlags(flags),
                                             nullptr, box.out());
    if (!box.error)
        return;
    // The repeated search has the unlock flag cleared, so the recursion ends after one step. One
    // locked match means not readable now, matches that are all unlocked count as the result, and
    // no match throws the first error, so a failed unlock is not mistaken for a missing key.
    if (flags & SECRET_SEARCH_UNLOCK) {
        // The unlock failed: what is there, locked, tells the rest.
        search(service, attributes, flags & ~SECRET_SEARCH_UNLOCK, found);
        for (GList* item = found.items; item; item = item->next)
            if (secret_item_get_locked(SECRET_ITEM(item->data)))
                throw KeyStoreError::notReadableNow();
        if (found.items)
            return;
    }
    throw errorOf(box.error);
}

} // namespace

QString KeychainKeyStore::appService() { return AppIdentity::current().bundleId + QStringLiteral(".ios"); }

KeychainKeyStore::KeychainKeyStore(QString service, QString account)
    : m_service(std::move(service)), m_account(std::move(account))
{
}

std::optional<Platform::SecretBytes> KeychainKeyStore::read()
{
    const Service service = connect();
    const Attributes attributes(m_service, m_account);
    ItemList found;
    search(service.get(), attributes, SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS, found);
    if (!found.items)
        return std::nullopt;
    SecretItem* item = SECRET_ITEM(found.items->data);
    // A search can succeed and still leave the item locked, so the state is checked again here.
    if (secret_item_get_locked(item))
        throw KeyStoreError::notReadableNow();
    SecretValue* value = secret_item_get_secret(item);
    // An item without a loaded secret is a failure, not nullopt, which would tell the caller that
    // no key is stored.
    if (!value)
        throw KeyStoreError::failed(-1);
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // The bytes belong to the value, so they are copied before it is released.
    Platform::SecretBytes key = Platform::SecretBytes::copyOf(QByteArrayView(bytes, qsizetype(length)));
    secret_value_unref(value);
    return key;
}

void KeychainKeyStore::add(QByteArrayView key)
{
    const Service service = connect();
    const Attributes attributes(m_service, m_account);
    ItemList existing;
    // Storing under the same attributes would overwrite the item, so a match ends the call first.
    // No unlock is requested, because a locked match counts as a duplicate too.
    search(service.get(), attributes, SECRET_SEARCH_ALL, existing);
    if (existing.items)
        throw KeyStoreError::failed(KeyStoreError::duplicateItem);
    SecretValue* value = secret_value_new(key.data(), gssize(key.size()), "application/octet-stream");
    ErrorBox box;
    const QByteArray label = m_service.toUtf8();
    const gboolean stored =
        secret_service_store_sync(service.get(), keySchema(), attributes.table(), SECRET_COLLECTION_DEFAULT,
                                  label.constData(), value, nullptr, box.out());
    secret_value_unref(value);
    if (!stored)
        throw box.error ? errorOf(box.error) : KeyStoreError::failed(-1);
}

void KeychainKeyStore::remove()
{
    const Service service = connect();
    const Attributes attributes(m_service, m_account);
    ItemList found;
    search(service.get(), attributes, SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK, found);
    // Every match is checked before the first delete, so one locked item leaves all of them in
    // place. A delete that fails later does not bring back the items already gone. With no match,
    // both loops do nothing.
    for (GList* item = found.items; item; item = item->next)
        if (secret_item_get_locked(SECRET_ITEM(item->data)))
            throw KeyStoreError::notReadableNow();
    for (GList* item = found.items; item; item = item->next) {
        ErrorBox box;
        if (!secret_item_delete_sync(SECRET_ITEM(item->data), nullptr, box.out()))
            throw box.error ? errorOf(box.error) : KeyStoreError::failed(-1);
    }
}

} // namespace DodiZavudiKit

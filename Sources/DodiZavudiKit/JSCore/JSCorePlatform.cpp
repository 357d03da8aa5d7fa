/*
 * Turns native function tables into JavaScript objects and carries arguments and answers across
 * that border. install builds the three groups through makeGroup, which wraps each table entry in
 * a callable. When the script calls one, the native function reads its arguments with the checked
 * readers at the end, returns an Outcome, and toJS converts that into an object holding either
 * "ok" or "err". Failures thus reach the script as data in the returned object.
 */
#include "DodiZavudiKit/JSCore/JSCorePlatform.h"

#include "DodiZavudiKit/JSCore/JSTypedArray.h"

#include <cerrno>
#include <cstring>
#include <locale.h>
#include <sys/stat.h>

namespace DodiZavudiKit::JSCorePlatform {
namespace {

JSValueHandle objectOf(const std::vector<std::pair<const char*, JSValueHandle>>& properties, JSCContext* context)
{
    auto object = JSValueHandle::adopt(jsc_value_new_object(context, nullptr, nullptr));
    for (const auto& [name, value] : properties)
        jsc_value_object_set_property(object.get(), name, value.get());
    return object;
}

} // namespace

// The code and the message are derived separately: ENOENT gives "ENOENT" with "no such file or
// directory" on Linux. The locale is created on the first call and kept for the life of the
// process.
Outcome Outcome::fromErrno(int error)
{
    // The script reads the same message in every language the user runs the app in.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return err(errnoName(error), QString::fromUtf8(strerror_l(error, c)).toLower());
}

QString errnoName(int error)
{
    switch (error) {
    case EPERM:
        return QStringLiteral("EPERM");
    case ENOENT:
        return QStringLiteral("ENOENT");
    case EBADF:
        return QStringLiteral("EBADF");
    case EACCES:
        return QStringLiteral("EACCES");
    case EBUSY:
        return QStringLiteral("EBUSY");
    case EEXIST:
        return QStringLiteral("EEXIST");
    case EXDEV:
        return QStringLiteral("EXDEV");
    case ENOTDIR:
        return QStringLiteral("ENOTDIR");
    case EISDIR:
        return QStringLiteral("EISDIR");
    case EINVAL:
        return QStringLiteral("EINVAL");
    case EMFILE:
        return QStringLiteral("EMFILE");
    case ENOSPC:
        return QStringLiteral("ENOSPC");
    case EROFS:
        return QStringLiteral("EROFS");
    case ENOTEMPTY:
        return QStringLiteral("ENOTEMPTY");
    // An unlisted error shares the code "EIO", while fromErrno still words the message after the
    // real number. ELOOP, for instance, arrives as "EIO" with the system's text about symbolic
    // links.
    default:
        return QStringLiteral("EIO");
    }
}

// Visits the variant with one overload per alternative. The scalar, text and list cases always
// yield a value; an empty result can start at the byte array case and then passes up through any
// enclosing Fields.
std::optional<JSValueHandle> jsValue(const Value& value, JSCContext* context)
{
    struct Convert {
        JSCContext* context;
        // No value becomes null, so a function without an answer gives the script { ok: null }.
        std::optional<JSValueHandle> operator()(std::monostate) const
        {
            return JSValueHandle::adopt(jsc_value_new_null(context));
        }
        std::optional<JSValueHandle> operator()(const QByteArray& bytes) const
        {
            return JSTypedArray::make(bytes, context);
        }
        std::optional<JSValueHandle> operator()(const JSValueHandle& handle) const { return handle; }
        std::optional<JSValueHandle> operator()(bool flag) const
        {
            return JSValueHandle::adopt(jsc_value_new_boolean(context, flag));
        }
        std::optional<JSValueHandle> operator()(double number) const
        {
            return JSValueHandle::adopt(jsc_value_new_number(context, number));
        }
        std::optional<JSValueHandle> operator()(const QString& text) const
        {
            return makeJSString(text.toUtf8(), context);
        }
        std::optional<JSValueHandle> operator()(const QStringList& texts) const
        {
            // G_TYPE_NONE ends the argument list at once, which makes an empty array for the loop
            // to fill.
            auto array = JSValueHandle::adopt(jsc_value_new_array(context, G_TYPE_NONE));
            for (int index = 0; index < texts.size(); ++index)
                jsc_value_object_set_property_at_index(array.get(), guint(index),
                                                       makeJSString(texts[index].toUtf8(), context).get());
            return array;
        }
        std::optional<JSValueHandle> operator()(const Fields& fields) const
        {
            auto object = JSValueHandle::adopt(jsc_value_new_object(context, nullptr, nullptr));
            // Fields may nest, so each one goes back through jsValue. One field that can't be
            // converted discards the whole object, and the script never sees a partly filled
            // answer.
            for (const auto& [name, field] : fields) {
                const auto converted = jsValue(field, context);
                if (!converted)
                    return std::nullopt;
                jsc_value_object_set_property(object.get(), name.toUtf8().constData(), converted->get());
            }
            return object;
        }
    };
    return std::visit(Convert{context}, value.content);
}

JSValueHandle toJS(const Outcome& outcome, JSCContext* context)
{
    if (const auto* value = std::get_if<Value>(&outcome.result)) {
        if (auto converted = jsValue(*value, context))
            return objectOf({{"ok", std::move(*converted)}}, context);
        // The recursion ends after one step, because the error branch builds nothing but strings
        // and objects.
        return toJS(Outcome::err(QStringLiteral("ENOMEM"), QStringLiteral("not enough memory")), context);
    }
    const auto& error = std::get<Outcome::Error>(outcome.result);
    return objectOf({{"err", objectOf({{"code", makeJSString(error.code.toUtf8(), context)},
                                       {"message", makeJSString(error.message.toUtf8(), context)}},
                                      context)}},
                    context);
}

JSValueHandle makeGroup(const Table& table, JSCContext* context)
{
    auto group = JSValueHandle::adopt(jsc_value_new_object(context, nullptr, nullptr));
    for (const auto& [name, function] : table) {
        const QByteArray key = name.toUtf8();
        // The function is captured by value because install passes temporary tables, which are
        // gone by the time the script calls. The answer is built in the context handed to the
        // call.
        auto callable = makeJSFunction(context, key.constData(), [function](Arguments arguments, JSCContext* current) {
            return toJS(function(arguments, current), current);
        });
        jsc_value_object_set_property(group.get(), key.constData(), callable.get());
    }
    return group;
}

JSValueHandle install(JSCContext* context, PostToHost post, Sleeper sleeper)
{
    return objectOf({{"fs", makeGroup(fsFunctions(), context)},
                     {"crypto", makeGroup(cryptoFunctions(std::move(post)), context)},
                     {"process", makeGroup(processFunctions(std::move(sleeper)), context)}},
                    context);
}

// Empty for a missing argument as well as for one of another type; numbers aren't converted to
// text.
std::optional<QByteArray> string(Arguments arguments, size_t index)
{
    if (index >= arguments.size() || !jsc_value_is_string(arguments[index]))
        return std::nullopt;
    return utf8Of(arguments[index]);
}

std::optional<QByteArray> bytes(Arguments arguments, size_t index)
{
    return index < arguments.size() ? JSTypedArray::bytes(arguments[index]) : std::nullopt;
}

// Follows JavaScript truthiness, so 1 or a non-empty string counts as true. A missing argument is
// false.
bool flag(Arguments arguments, size_t index)
{
    return index < arguments.size() && jsc_value_to_boolean(arguments[index]);
}

// The -1 is no valid descriptor, so a system call given it fails with EBADF and the script gets an
// ordinary error.
int descriptor(Arguments arguments, size_t index)
{
    return index < arguments.size() && jsc_value_is_number(arguments[index]) ? jsc_value_to_int32(arguments[index])
                                                                             : -1;
}

unsigned mode(Arguments arguments, size_t index, unsigned fallback)
{
    if (index >= arguments.size() || !jsc_value_is_number(arguments[index]))
        return fallback;
    const int number = jsc_value_to_int32(arguments[index]);
    // The range is checked before the cast, since a negative number would turn into a huge
    // unsigned one. 420 is accepted as 0644, while -1 and 70000 give the fallback.
    return number >= 0 && number <= 65535 ? unsigned(number) : fallback;
}

// stat follows symbolic links, so a link to a folder counts as a folder. Every stat failure gives
// the same empty result, whether the path is absent or can't be reached.
std::optional<bool> isDirectory(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return std::nullopt;
    return S_ISDIR(info.st_mode);
}

} // namespace DodiZavudiKit::JSCorePlatform

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

#include "Platform/JSONEngine.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>

namespace DodiZavudiKit {

namespace {

// The tree refuses an answer nested deeper than its limit, counting the answer's own object around
// the result; simdjson refuses somewhat earlier, which leaves those to the tree.
constexpr std::size_t resultDepthLimit = JSONValue::maxDepth - 1;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool continuesNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }

// simdjson reads the literal -0 as the integer 0, the tree as the double -0.0. A "-0" that starts a
// value may be one; inside a string it only sends that text to the tree needlessly.
bool mayStartNegativeZeroInteger(std::string_view text, std::size_t at)
{
    if (at + 1 >= text.size() || text[at + 1] != '0' || (at + 2 < text.size() && continuesNumber(text[at + 2])))
        return false;
    std::size_t before = at;
    while (before > 0 && isSpace(text[before - 1]))
        --before;
    return before == 0 || text[before - 1] == '[' || text[before - 1] == ',' || text[before - 1] == ':';
}

// Copies the text from `at` on to `to` and tells whether it may hold the integer -0 there, reading it
// once: the text is mostly not in the processor's caches yet, and its dates hold many dashes.
bool copyMayHoldNegativeZeroInteger(std::string_view text, char* to, std::size_t at = 0)
{
#if defined(__SSE2__)
    const __m128i dash = _mm_set1_epi8('-');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), block);
        for (int dashes = _mm_movemask_epi8(_mm_cmpeq_epi8(block, dash)); dashes; dashes &= dashes - 1)
            if (mayStartNegativeZeroInteger(text, at + std::size_t(std::countr_zero(unsigned(dashes)))))
                return true;
    }
#endif
    std::memcpy(to + at, text.data() + at, text.size() - at);
    for (; at < text.size(); ++at)
        if (text[at] == '-' && mayStartNegativeZeroInteger(text, at))
            return true;
    return false;
}

#if defined(__x86_64__)
// Copies 32 bytes and gives the dashes among them that a zero follows, by their bits.
[[gnu::target("avx2")]] std::uint32_t copyFindingDashZero(const char* from, char* to)
{
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), block);
    return std::uint32_t(_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('-')),
                                                               _mm256_cmpeq_epi8(next, _mm256_set1_epi8('0')))));
}

// The same, 64 bytes at a time where the processor has AVX2. Only a dash followed by a zero is looked
// at closer, so the many dashes of dates cost no branch.
[[gnu::target("avx2")]] bool copyMayHoldNegativeZeroIntegerWide(std::string_view text, char* to)
{
    std::size_t at = 0;
    // Each block is compared with the next byte's block too, so the loop stops a byte early.
    for (; at + 64 + 1 <= text.size(); at += 64) {
        const std::uint64_t low = copyFindingDashZero(text.data() + at, to + at);
        for (std::uint64_t pairs = low | std::uint64_t(copyFindingDashZero(text.data() + at + 32, to + at + 32)) << 32;
             pairs; pairs &= pairs - 1)
            if (mayStartNegativeZeroInteger(text, at + std::size_t(std::countr_zero(pairs))))
                return true;
    }
    return copyMayHoldNegativeZeroInteger(text, to, at);
}
#endif

} // namespace

thread_local std::unique_ptr<SimdjsonDocument::Workspace> SimdjsonDocument::s_spareWorkspace;

SimdjsonDocument::SimdjsonDocument()
    : m_workspace(s_spareWorkspace ? std::move(s_spareWorkspace) : std::make_unique<Workspace>())
{
}

SimdjsonDocument::~SimdjsonDocument()
{
    if (!s_spareWorkspace)
        s_spareWorkspace = std::move(m_workspace);
}

std::optional<SimdjsonValue> SimdjsonDocument::parse(QByteArrayView text)
{
    const std::string_view bytes(text.data(), std::size_t(text.size()));
    Workspace& space = *m_workspace;
    // The parser only grows, with room to spare, so that the next answer of about the same size needs no
    // new buffers.
    if (space.parser.max_depth() != resultDepthLimit || space.parser.capacity() < bytes.size()) {
        const std::size_t capacity = std::max(bytes.size() + bytes.size() / 4, space.parser.capacity());
        if (space.parser.allocate(capacity, resultDepthLimit) != simdjson::SUCCESS)
            return std::nullopt;
    }
    // simdjson reads a little past the text's end; copied into a padded buffer kept for the next answer.
    const std::size_t padded = bytes.size() + simdjson::SIMDJSON_PADDING;
    if (space.paddedCapacity < padded) {
        space.padded = std::make_unique_for_overwrite<char[]>(padded);
        space.paddedCapacity = padded;
    }
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide ? copyMayHoldNegativeZeroIntegerWide(bytes, space.padded.get())
             : copyMayHoldNegativeZeroInteger(bytes, space.padded.get()))
#else
    if (copyMayHoldNegativeZeroInteger(bytes, space.padded.get()))
#endif
        return std::nullopt;
    m_asciiTexts.sizeBlocksFor(bytes.size());
    std::memset(space.padded.get() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
    if (space.parser.parse(space.padded.get(), bytes.size(), false).error() != simdjson::SUCCESS)
        return std::nullopt;
    m_tape = space.parser.doc.tape.get();
    m_strings = space.parser.doc.string_buf.get();
    // The first word is the root's own; the value follows.
    return SimdjsonValue(this, 1);
}

void SimdjsonValue::Object::remember(Cursor& cursor) const
{
    int count = 0;
    for (std::size_t at = m_first; at < m_end; at = m_document->after(at + 1), ++count) {
        if (count == Cursor::kept) {
            cursor.m_count = Cursor::tooMany;
            return;
        }
        cursor.m_keys[count] = m_document->keyAt(at);
        cursor.m_at[count] = at;
    }
    cursor.m_count = count;
}

std::optional<SimdjsonValue> SimdjsonValue::Object::findInDocument(const MemberName& name, Cursor& cursor) const
{
    return withKeyTest(name, [this, &cursor](const auto& same) { return findFrom(cursor.m_hint, same); });
}

void SimdjsonDocument::AsciiTexts::sizeBlocksFor(std::size_t answerBytes)
{
    m_blockUnits = qsizetype(std::clamp<std::size_t>(answerBytes + 16 + 1, longest + 16 + 1, largestBlockUnits));
}

void SimdjsonDocument::AsciiTexts::startBlock()
{
    finishBlock();
    m_block = QString(m_blockUnits, Qt::Uninitialized);
    m_free = reinterpret_cast<char16_t*>(m_block.data());
    m_end = m_free + m_blockUnits;
    // Each text takes at least two units, its own and the zero.
    m_unusedReferences = int(m_blockUnits);
    m_block.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(m_unusedReferences);
}

void SimdjsonDocument::AsciiTexts::finishBlock()
{
    if (m_unusedReferences)
        m_block.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(m_unusedReferences);
    m_unusedReferences = 0;
}

JSONValue asTree(const SimdjsonValue& value)
{
    if (value.isNull())
        return JSONValue();
    if (const std::optional<bool> flag = value.ifBool())
        return JSONValue(*flag);
    if (const std::optional<double> number = value.ifNumber())
        return JSONValue(*number);
    if (const std::optional<SimdjsonValue::String> text = value.ifString())
        return JSONValue(QString(*text));
    if (const std::optional<SimdjsonValue::Array> array = value.ifArray()) {
        JSONValue::Array items;
        items.reserve(qsizetype(array->size()));
        for (const SimdjsonValue& item : *array)
            items.append(asTree(item));
        return JSONValue(std::move(items));
    }
    const std::optional<SimdjsonValue::Object> object = value.ifObject();
    JSONValue::Object members;
    // A repeated key's later value replaces the earlier one.
    for (auto it = object->begin(); it != object->end(); ++it)
        members.insert(it.key(), asTree(it.value()));
    return JSONValue(std::move(members));
}

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

#include <QList>

#include <initializer_list>

namespace DodiZavudiKit {

// A list that keeps a single element in place and only more than one in a QList: most lists of some
// answers hold one element (a chart point's one tooltip row), and a QList allocates for each of them.
// Read like a QList; equal lists hold the same elements.
template <typename T> class OneInPlaceList {
public:
    OneInPlaceList() = default;
    OneInPlaceList(std::initializer_list<T> elements) : OneInPlaceList(QList<T>(elements)) {}
    OneInPlaceList(const QList<T>& elements)
    {
        if (elements.size() == 1)
            append(elements.first());
        else
            m_more = elements;
    }

    qsizetype size() const { return m_hasOne ? 1 : m_more.size(); }
    bool isEmpty() const { return size() == 0; }
    const T* begin() const { return m_hasOne ? &m_one : m_more.constData(); }
    const T* end() const { return begin() + size(); }
    const T& operator[](qsizetype i) const { return begin()[i]; }

    void clear() { *this = OneInPlaceList(); }

    void append(T element)
    {
        if (m_hasOne) {
            m_more = {std::move(m_one), std::move(element)};
            m_one = T();
            m_hasOne = false;
        } else if (m_more.isEmpty()) {
            m_one = std::move(element);
            m_hasOne = true;
        } else {
            m_more.append(std::move(element));
        }
    }

    // Each element read by T's decoder, as a QList of T would be.
    template <JSONSource V> static OneInPlaceList decode(const V& value)
    {
        OneInPlaceList list;
        const auto& elements = decodeArray(value);
        if (elements.size() == 1) {
            list.m_one = decodeValue<T>(*std::begin(elements));
            list.m_hasOne = true;
        } else {
            list.m_more = decodeValue<QList<T>>(value);
        }
        return list;
    }

    bool operator==(const OneInPlaceList&) const = default;

private:
    // Either the one element, or the others in the list; the unused one stays empty, so that equal
    // contents compare equal.
    bool m_hasOne = false;
    T m_one{};
    QList<T> m_more;
};

} // namespace DodiZavudiKit

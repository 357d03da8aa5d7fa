#pragma once

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace TestSupport {

// A locale whose decimal separator is the comma, for Qt and the C library, while the object lives.
class GermanLocale {
public:
    GermanLocale() : m_previous(QLocale()), m_cPrevious(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            ADD_FAILURE() << "the de_DE.UTF-8 locale is missing (Tools/setup generates it)";
    }
    ~GermanLocale()
    {
        QLocale::setDefault(m_previous);
        std::setlocale(LC_ALL, m_cPrevious.c_str());
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

private:
    QLocale m_previous;
    std::string m_cPrevious;
};

} // namespace TestSupport

// Names a parameterized test case after its printed value, so that a case reads as what it tests.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace pw::test {

// "Case", the case's index, then its printed value reduced to letters, digits and single underscores
// (at most 40 of them): "Case3_Inbox_PDF". The index keeps apart values that reduce alike.
struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        std::string name = "Case" + std::to_string(info.index);
        std::size_t kept = 0;
        bool gap = true;
        for (const char c : testing::PrintToString(info.param)) {
            if (kept == 40) break;
            if (std::isalnum(static_cast<unsigned char>(c))) {
                if (gap) name += '_';
                name += c;
                gap = false;
                ++kept;
            } else {
                gap = true;
            }
        }
        return name;
    }
};

}  // namespace pw::test

#ifndef KALMIRO_TESTS_SAME_BYTES_H
#define KALMIRO_TESTS_SAME_BYTES_H

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

// For outputs of up to a hundred megabytes: a difference is told by sizes and the first
// differing offset, with a few bytes from there, never by the whole outputs.
inline testing::AssertionResult same_bytes(const std::string& actual, const std::string& wanted)
{
    if (actual == wanted) {
        return testing::AssertionSuccess();
    }
    std::size_t offset = 0;
    while (offset < actual.size() && offset < wanted.size() && actual[offset] == wanted[offset]) {
        ++offset;
    }
    constexpr std::size_t shown = 40;
    return testing::AssertionFailure()
           << "the output has " << actual.size() << " bytes, " << wanted.size()
           << " were expected; they first differ at offset " << offset << ": "
           << testing::PrintToString(actual.substr(offset, shown)) << " where "
           << testing::PrintToString(wanted.substr(offset, shown)) << " was expected";
}

#endif

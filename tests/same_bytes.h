#ifndef KALMIRO_TESTS_SAME_BYTES_H
#define KALMIRO_TESTS_SAME_BYTES_H

#include "expected_output.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

// Where the expected bytes that an output lacks are kept: each text of the program that the
// expected bytes hold and the output does not, with the file it is read from, and how those
// files are written again when the change is meant.
inline std::string where_the_expected_bytes_are(const std::string& actual,
                                                const std::string& wanted)
{
    std::string where;
    for (const expected::Text& text : expected::texts_read()) {
        if (!text.bytes.empty() && wanted.find(text.bytes) != std::string::npos &&
            actual.find(text.bytes) == std::string::npos) {
            where += "\n  " + testing::PrintToString(text.bytes) + " is expected as " + text.file +
                     " holds it, and is not in the output";
        }
    }
    return where + "\n  The expected bytes are the program's texts in " + expected::runs_directory +
           ", put together as tests/expected_output.h says. If the change of the output is " +
           "meant: " + expected::write_again + ".";
}

// For outputs of up to a hundred megabytes: a difference is told by sizes and the first
// differing offset, with a few bytes from there, never by the whole outputs, and by where the
// expected bytes are kept.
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
           << testing::PrintToString(wanted.substr(offset, shown)) << " was expected."
           << where_the_expected_bytes_are(actual, wanted);
}

#endif

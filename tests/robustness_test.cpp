// Generated input of every kind: whatever comes in, kalmiro shows its presets, reaches its
// closing prompt and ends with 0, without a word on standard error.

#include "expected_output.h"
#include "kalmiro_process.h"
#include "same_bytes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Answers that sit on the edges of what the number entry takes or refuses.
const std::vector<std::string> tricky_words = {
    ",",
    ".",
    ",5",
    "5,5",
    "1,5,7",
    "1.000,5",
    "-",
    "+",
    "e5",
    "1e3",
    "1e400",
    "-1e400",
    "1e-310",
    "1e-400",
    "0x1A",
    "0x",
    "0x1p-9999",
    "0x1p99999",
    "inf",
    "-INF",
    "infinity",
    "nan",
    "NaN(1)",
    "-nan",
    "abc",
    "5abc",
    "Fiat",
    "Żółty",
    "\0"s,
    "5\0"s,
    "\xff\xfe",
    "\xc3",
    "6",
    "8",
    "6,0000001",
    "1234567",
    "-0",
    "\x1b[31m",
    "9999999999999999999999",
    "0,0000000000001",
};

// No entry is empty, so two words with one of these between them cannot run together.
const std::vector<std::string> white_space = {" ", "\t", "\n", "\r\n", "\v", "\f", "\n\n", "   "};

// Fixed, so that a failure comes back on every run.
constexpr std::uint32_t generator_start = 20261215;
// Indices 0 to 299 give word inputs and 300 to 399 byte inputs, with one start of kalmiro for
// each.
constexpr int word_inputs = 300;
constexpr int byte_inputs = 100;

// The pool must not be empty: size() - 1 would wrap round to the largest size_t. The result refers
// into the pool itself.
template <class Pool>
const auto& pick(const Pool& pool, std::mt19937& random)
{
    return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
}

std::string words_input(std::mt19937& random)
{
    std::string input;
    const int words = std::uniform_int_distribution<int>(0, 14)(random);
    for (int i = 0; i < words; ++i) {
        // Two statements fix the order of the draws. In a single sum the compiler could make
        // either draw first, and the same start could then give another input.
        input += pick(white_space, random);
        input += pick(tricky_words, random);
    }
    // About half the inputs get a closing separator; in the others the last word runs up to the
    // end of the input. With no words drawn, this leaves an empty input or white space alone.
    if (random() % 2 == 0) {
        input += pick(white_space, random);
    }
    return input;
}

std::string bytes_input(std::mt19937& random)
{
    std::string input(std::uniform_int_distribution<std::size_t>(0, 400)(random), '\0');
    for (char& byte : input) {
        // Drawn as int, since the standard distribution is not defined for character types.
        byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    return input;
}

void expect_sound_run(const std::string& input)
{
    SCOPED_TRACE("input: " + testing::PrintToString(input));
    const RunResult run = run_kalmiro(input);
    const std::string opening = expected::showcase + expected::invitation + expected::ask_brand;
    ASSERT_TRUE(ended_in_time(run));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(same_bytes(run.out.substr(0, opening.size()), opening));
    // On a shorter output the subtraction below would wrap and substr would throw, so the size is
    // settled first.
    ASSERT_GE(run.out.size(), expected::closing.size());
    EXPECT_TRUE(
        same_bytes(run.out.substr(run.out.size() - expected::closing.size()), expected::closing));
}

TEST(AnyInput, EndsCleanlyWithTheClosingPrompt)
{
    std::mt19937 random(generator_start);
    // A failed ASSERT in expect_sound_run only returns from that function, so HasFailure() is what
    // stops the loop at the first bad input. All inputs share one generator: changing a pool or a
    // count changes the inputs drawn after it.
    for (int i = 0; i < word_inputs + byte_inputs && !HasFailure(); ++i) {
        expect_sound_run(i < word_inputs ? words_input(random) : bytes_input(random));
    }
}

} // namespace

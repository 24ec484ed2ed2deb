#include "expected_output.h"
#include "kalmiro_process.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// A whole run of the program: what goes in, and all it must write.
struct RunCase {
    const char* name;
    std::string input;
    std::string output;
    std::vector<std::string> args = {};
};

std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

std::string case_name(const testing::TestParamInfo<RunCase>& info) { return info.param.name; }

class WholeRun : public testing::TestWithParam<RunCase> {};

TEST_P(WholeRun, WritesExactlyItsOutputAndEndsWithZero)
{
    const RunCase& c = GetParam();
    const RunResult run = run_kalmiro(c.input, c.args);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.output);
}

const std::string showcase_then_closing = expected::showcase + expected::closing;

const RunCase showcase_cases[] = {
    {"NoInputAtAll", "", showcase_then_closing},
    {"OneLineThenEndOfInput", "x\n", showcase_then_closing},
    {"ArgumentsChangeNothing", "", showcase_then_closing, {"--help", "-v", "plik.txt", ""}},
};

INSTANTIATE_TEST_SUITE_P(Showcase, WholeRun, testing::ValuesIn(showcase_cases), case_name);

// Gives the program time to end if it wrongly does not wait; a program that waits passes
// whatever the pause.
void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

TEST(ClosingStep, ShowsEverythingBeforeReadingThenWaitsForALineAndOneMoreByte)
{
    KalmiroProcess kalmiro;
    ASSERT_TRUE(kalmiro.wait_for_output(showcase_then_closing));
    pause_briefly();
    EXPECT_TRUE(kalmiro.running()) << "ended without any input";

    ASSERT_TRUE(kalmiro.send("dropped line\n"));
    pause_briefly();
    EXPECT_TRUE(kalmiro.running()) << "ended on the line that the closing step drops";

    ASSERT_TRUE(kalmiro.send("x"));
    const RunResult run = kalmiro.finish();
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, showcase_then_closing);
    EXPECT_EQ(run.err, "");
}

TEST(ClosingStep, DropsAtMost256BytesThenTakesTheNextByteWithoutWaiting)
{
    KalmiroProcess kalmiro;
    ASSERT_TRUE(kalmiro.send(std::string(256, 'a') + "b"));
    const RunResult run = kalmiro.finish();
    EXPECT_FALSE(run.timed_out) << "waited although a byte past the limit was pending";
    EXPECT_EQ(run.exit_status, 0);
}

} // namespace

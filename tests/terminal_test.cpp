// kalmiro on a pseudo-terminal, answered the way a person answers: each answer is typed
// only once its prompt is on the screen, so a prompt or message left in a buffer while the
// program waits makes the test fail.

#include "expected_output.h"
#include "kalmiro_process.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The terminal turns each line feed the program writes into a carriage return and a line feed.
std::string as_on_screen(std::string_view output)
{
    std::string screen;
    for (const char c : output) {
        if (c == '\n') {
            screen += '\r';
        }
        screen += c;
    }
    return screen;
}

// What the program has written when it stops to wait, and what the person then types.
struct Step {
    std::string shown;
    std::string typed;
};

TEST(AtATerminal, EveryPromptIsOnScreenBeforeTheProgramWaits)
{
    using namespace expected;
    const std::vector<Step> steps = {
        {showcase + invitation + ask_brand, "Opel"},
        {ask_model, "Astra"},
        {ask_colour, "Srebrny"},
        {ask_town, "abc"},
        {not_a_number + ask_town, "5,5"},
        {ask_highway, "7"},
        {judged("Opel", "Astra", "Srebrny", both_low, "5.5", "7") + closing, ""},
    };

    Launch launch;
    launch.on_terminal = true;
    KalmiroProcess kalmiro(launch);
    std::string screen;
    for (const Step& step : steps) {
        screen += as_on_screen(step.shown);
        ASSERT_TRUE(kalmiro.wait_for_output(screen)) << "before typing \"" << step.typed << '"';
        ASSERT_TRUE(kalmiro.send(step.typed + "\r")); // the ENTER key
        screen += step.typed + "\r\n";                // its echo
    }
    const RunResult run = kalmiro.finish();
    EXPECT_TRUE(ended_in_time(run));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, screen);
}

} // namespace

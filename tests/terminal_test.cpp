// kalmiro on a pseudo-terminal, answered the way a person answers: each line is typed only
// once its prompt is on the screen, so a prompt or message left in a buffer while the program
// waits makes the test fail. The screen is what the person sees, the terminal's echo of each
// typed line included.

#include "case_name.h"
#include "expected_output.h"
#include "kalmiro_process.h"
#include "same_bytes.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace expected;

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

// The screen's lines without their colours, and for each line that holds the error label,
// how many blank lines stand right above it.
std::vector<int> blank_lines_above_each_error(const std::string& screen)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        if (screen[i] == '\033') {
            i = screen.find('m', i);
        } else if (screen[i] == '\n') {
            lines.emplace_back();
        } else if (screen[i] != '\r') {
            lines.back() += screen[i];
        }
    }
    std::vector<int> counts;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (lines[line] == error_label) {
            std::size_t blank = 0;
            while (blank < line && lines[line - 1 - blank].empty()) {
                ++blank;
            }
            counts.push_back(static_cast<int>(blank));
        }
    }
    return counts;
}

// What the program has written when it stops to wait, and what the person then types.
struct Step {
    std::string shown;
    std::string typed;
};

struct TerminalCase {
    const char* name;
    std::vector<Step> steps;
    // Above each error label on the screen, in order: two blank lines when the refused answer
    // is the first word of a line typed after its prompt appeared, since ENTER has moved the
    // terminal to a new line already; one when it was typed ahead, on an earlier line.
    std::vector<int> blank_lines;
};

std::ostream& operator<<(std::ostream& os, const TerminalCase& c) { return os << c.name; }

class AtATerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(AtATerminal, EveryPromptIsOnScreenBeforeTheProgramWaits)
{
    const TerminalCase& c = GetParam();
    Launch launch;
    launch.on_terminal = true;
    KalmiroProcess kalmiro(launch);
    std::string screen;
    for (const Step& step : c.steps) {
        screen += as_on_screen(step.shown);
        ASSERT_TRUE(kalmiro.wait_for_output(screen)) << "before typing \"" << step.typed << '"';
        ASSERT_TRUE(kalmiro.send(step.typed + "\r")); // the ENTER key
        screen += step.typed + "\r\n";                // its echo
    }
    const RunResult run = kalmiro.finish();
    EXPECT_TRUE(ended_in_time(run));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(same_bytes(run.out, screen));
    EXPECT_EQ(blank_lines_above_each_error(run.out), c.blank_lines);
}

const std::string opel_judged = judged("Opel", "Astra", "Srebrny", both_low, "5.5", "7");

const TerminalCase terminal_cases[] = {
    {"OneAnswerALine",
     {
         {showcase + invitation + ask_brand, "Opel"},
         {ask_model, "Astra"},
         {ask_colour, "Srebrny"},
         {ask_town, "abc"},
         {not_a_number + ask_town, "5,5"},
         {ask_highway, "7"},
         {opel_judged + closing, ""},
     },
     {2}},
    {"RefusedAnswerFirstOnItsLine",
     {
         {showcase + invitation + ask_brand, "Opel Astra Srebrny"},
         {ask_model + ask_colour + ask_town, "abc 5,5"},
         {not_a_number + ask_town + ask_highway, "7"},
         {opel_judged + closing, ""},
     },
     {2}},
    {"RefusedAnswerTypedAhead",
     {
         {showcase + invitation + ask_brand, "Opel Astra Srebrny abc"},
         {ask_model + ask_colour + ask_town + not_a_number + ask_town, "5,5 7"},
         {ask_highway + opel_judged + closing, ""},
     },
     {1}},
    {"TwoRefusedAnswersOnOneLine",
     {
         {showcase + invitation + ask_brand, "Opel Astra Srebrny"},
         {ask_model + ask_colour + ask_town, "abc def 5,5 7"},
         {not_a_number + ask_town + not_a_number + ask_town + ask_highway + opel_judged + closing,
          ""},
     },
     {2, 1}},
};

INSTANTIATE_TEST_SUITE_P(Terminal, AtATerminal, testing::ValuesIn(terminal_cases),
                         case_name<TerminalCase>);

} // namespace

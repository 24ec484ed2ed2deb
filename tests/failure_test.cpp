// Runs that cannot go on: standard output that cannot be written, standard input that
// cannot be read, memory that runs out. Each ends at once with one line on standard error
// and exit status 1; only a reader that has gone ends the program by its signal.

#include "case_name.h"
#include "expected_output.h"
#include "kalmiro_process.h"
#include "kalmiro_under_test.h"
#include "same_bytes.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace {

using expected::all_prompts;
using expected::ask_brand;
using expected::ask_colour;
using expected::ask_highway;
using expected::ask_model;
using expected::ask_town;
using expected::cut_short;

void expect_failure_told(const RunResult& run, const std::string& message)
{
    EXPECT_TRUE(ended_in_time(run));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(same_bytes(run.err, message));
}

// ---------------------------------------------------------------------------------------
// Standard output that fails from its first write. Input never ends, so a program that
// went on would wait for ever.

struct OutputCase {
    const char* name;
    Output output;
    bool sigpipe_ignored;
    std::string message;
};

std::ostream& operator<<(std::ostream& os, const OutputCase& c) { return os << c.name; }

class OutputFails : public testing::TestWithParam<OutputCase> {};

TEST_P(OutputFails, EndsAtOnceWithAMessage)
{
    const OutputCase& c = GetParam();
    Launch launch;
    launch.input = Input::held_open;
    launch.output = c.output;
    launch.sigpipe_ignored = c.sigpipe_ignored;
    KalmiroProcess kalmiro(launch);
    expect_failure_told(kalmiro.finish(), c.message);
}

const OutputCase output_cases[] = {
    {"FullDevice", Output::full_device, false,
     expected::write_failed + "No space left on device\n"},
    {"Closed", Output::closed, false, expected::write_failed + "Bad file descriptor\n"},
    {"ReaderGoneWithSigpipeIgnored", Output::reader_gone, true,
     expected::write_failed + "Broken pipe\n"},
};

INSTANTIATE_TEST_SUITE_P(Failures, OutputFails, testing::ValuesIn(output_cases),
                         case_name<OutputCase>);

// The reader goes in the middle of the dialogue, as `kalmiro | head` does: by default the
// signal ends the program, as it ends the core tools; where it is ignored, the failed
// write is told.
RunResult run_until_the_reader_goes(const Launch& launch = {})
{
    KalmiroProcess kalmiro(launch);
    EXPECT_TRUE(kalmiro.wait_for_output(ask_brand));
    kalmiro.stop_reading();
    EXPECT_TRUE(kalmiro.send("Fiat\n"));
    return kalmiro.finish();
}

TEST(ReaderGoes, TheSignalEndsTheProgram)
{
    const RunResult run = run_until_the_reader_goes();
    EXPECT_TRUE(ended_in_time(run));
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

TEST(ReaderGoes, WithTheSignalIgnoredTheFailedWriteIsTold)
{
    Launch launch;
    launch.sigpipe_ignored = true;
    expect_failure_told(run_until_the_reader_goes(launch),
                        expected::write_failed + "Broken pipe\n");
}

// ---------------------------------------------------------------------------------------
// Standard input that fails. The waiting prompt's line is finished, as at end of input,
// but nothing more is written: no further prompt and no closing prompt.

struct InputCase {
    const char* name;
    Input input;
    std::string waiting; // what a held-open input holds before its read fails
    std::string output;
    std::string message;
};

std::ostream& operator<<(std::ostream& os, const InputCase& c) { return os << c.name; }

class InputFails : public testing::TestWithParam<InputCase> {};

TEST_P(InputFails, FinishesTheLineAndEndsWithAMessage)
{
    const InputCase& c = GetParam();
    Launch launch;
    launch.input = c.input;
    launch.waiting_input = c.waiting;
    const RunResult run = run_kalmiro("", launch);
    expect_failure_told(run, c.message);
    EXPECT_TRUE(same_bytes(run.out, c.output));
}

const std::string at_the_brand = cut_short(ask_brand + "\n");

// A read from a descriptor left non-blocking fails once nothing is waiting, which puts the
// failure at any chosen point of the dialogue.
const std::string unavailable = expected::read_failed + "Resource temporarily unavailable\n";

const InputCase input_cases[] = {
    {"Directory", Input::directory, "", at_the_brand, expected::read_failed + "Is a directory\n"},
    {"Closed", Input::closed, "", at_the_brand, expected::read_failed + "Bad file descriptor\n"},
    {"AtTheBrandPrompt", Input::held_open_nonblocking, "", at_the_brand, unavailable},
    {"AtTheModelPrompt", Input::held_open_nonblocking, "Fiat\n",
     cut_short(ask_brand + ask_model + "\n"), unavailable},
    {"InTheMiddleOfAWord", Input::held_open_nonblocking, "Fiat Pan",
     cut_short(ask_brand + ask_model + "\n"), unavailable},
    {"AtTheColourPrompt", Input::held_open_nonblocking, "Fiat Panda\n",
     cut_short(ask_brand + ask_model + ask_colour + "\n"), unavailable},
    {"AtTheTownPrompt", Input::held_open_nonblocking, "Fiat Panda Zielony\n",
     cut_short(ask_brand + ask_model + ask_colour + ask_town + "\n"), unavailable},
    {"AtTheHighSpeedPrompt", Input::held_open_nonblocking, "Fiat Panda Zielony 5,5\n",
     cut_short(all_prompts + "\n"), unavailable},
    {"AfterARefusedHighSpeedAnswer", Input::held_open_nonblocking, "Fiat Panda Zielony 5,5 abc\n",
     cut_short(all_prompts + expected::not_a_number + ask_highway + "\n"), unavailable},
    {"AtTheClosingStep", Input::held_open_nonblocking, "Fiat Panda Zielony 5,5 7\n",
     expected::run_with_entry(all_prompts + expected::judged("Fiat", "Panda", "Zielony",
                                                             expected::both_low, "5.5", "7")),
     unavailable},
};

INSTANTIATE_TEST_SUITE_P(Failures, InputFails, testing::ValuesIn(input_cases),
                         case_name<InputCase>);

// With standard output and standard error in one pipe or file, as
// `kalmiro <directory >log 2>&1` makes them, the prompt's line is ended before the message is
// written, not after it.
struct OneStreamCase {
    const char* name;
    Output output;
};

std::ostream& operator<<(std::ostream& os, const OneStreamCase& c) { return os << c.name; }

class InputFailsIntoOneStream : public testing::TestWithParam<OneStreamCase> {};

TEST_P(InputFailsIntoOneStream, EndsThePromptsLineBeforeTheMessage)
{
    Launch launch;
    launch.input = Input::directory;
    launch.output = GetParam().output;
    launch.error_with_output = true;
    const RunResult run = run_kalmiro("", launch);
    expect_failure_told(run, "");
    EXPECT_TRUE(same_bytes(run.out, at_the_brand + expected::read_failed + "Is a directory\n"));
}

const OneStreamCase one_stream_cases[] = {
    {"Pipe", Output::pipe},
    {"File", Output::file},
};

INSTANTIATE_TEST_SUITE_P(Failures, InputFailsIntoOneStream, testing::ValuesIn(one_stream_cases),
                         case_name<OneStreamCase>);

// Unread input is given back to a file at the end of a run; when the file's offset cannot be
// moved back, the next reader would miss bytes, and the run says so.
TEST(InputFailsAtTheEnd, GivingUnreadInputBackIsARead)
{
    if (const auto reason = why_nothing_can_be_preloaded()) {
        GTEST_SKIP() << *reason;
    }
    Launch launch;
    launch.input = Input::file;
    launch.waiting_input = "Fiat\nPanda\nZielony\n5,5\n7\n\nOpel\n";
    launch.preload = FAILING_SEEKS;
    const RunResult run = run_kalmiro("", launch);
    expect_failure_told(run, expected::read_failed + "Input/output error\n");
    EXPECT_TRUE(same_bytes(
        run.out,
        expected::run_with_entry(all_prompts + expected::judged("Fiat", "Panda", "Zielony",
                                                                expected::both_low, "5.5", "7"))));
}

// ---------------------------------------------------------------------------------------
// Memory running out, made real by a limit on the program's address space.

constexpr rlim_t mebibyte = rlim_t{1024} * 1024;

// Built only by the test that runs it: the inputs are large.
std::string word_of(std::size_t mebibytes, char letter = 'a')
{
    std::string word;
    word.assign(mebibytes * std::size_t{1024} * 1024, letter);
    return word;
}
std::string a_brand_of_64_mib() { return word_of(64) + "\n"; }

// Three answers of 32 MiB, the town figure, then a high-speed figure of 160 MiB. Reading the
// three answers takes at most 3 x 64 MiB, the strings doubling as they grow, and fits in
// 240 MiB with the runtime. The program still holds those 96 MiB while it reads the figure, so
// the figure's 160 MiB cannot fit, whether the car is later built from copies of the answers
// or from the answers themselves. The input is a file, so the answers are read in the same
// pieces on every run.
constexpr rlim_t room_for_three_long_answers = 240 * mebibyte;
constexpr std::size_t long_figure_mib = 160;
std::string a_long_figure() { return word_of(long_figure_mib, '7'); }
std::string long_answers()
{
    const std::string word = word_of(32);
    return word + " " + word + " " + word + " 5 " + a_long_figure();
}

struct MemoryCase {
    const char* name;
    rlim_t address_space;
    std::string (*input)();
    std::string output;
};

std::ostream& operator<<(std::ostream& os, const MemoryCase& c) { return os << c.name; }

class MemoryRunsOut : public testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryRunsOut, EndsWithAMessage)
{
    if (const auto reason = why_the_address_space_cannot_be_limited()) {
        GTEST_SKIP() << *reason;
    }
    const MemoryCase& c = GetParam();
    Launch launch;
    launch.input = Input::file;
    launch.waiting_input = c.input();
    launch.address_space = c.address_space;
    const RunResult run = run_kalmiro("", launch, limit_for_input(launch.waiting_input.size()));
    EXPECT_TRUE(ended_in_time(run));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 1) << "memory did not run out";
    EXPECT_TRUE(same_bytes(run.err, expected::out_of_memory));
    EXPECT_TRUE(same_bytes(run.out, c.output));
}

const MemoryCase memory_cases[] = {
    {"ReadingTheBrand", 64 * mebibyte, a_brand_of_64_mib, at_the_brand},
    {"ReadingAFigureAfterThreeLongAnswers", room_for_three_long_answers, long_answers,
     cut_short(all_prompts + "\n")},
};

INSTANTIATE_TEST_SUITE_P(Failures, MemoryRunsOut, testing::ValuesIn(memory_cases),
                         case_name<MemoryCase>);

// ---------------------------------------------------------------------------------------
// A run that fails after it has read gives unread input back all the same: the next reader of
// the file starts just past the last byte the run used. The failure told is the run's own.

struct FailedRunCase {
    const char* name;
    std::string (*input)(); // before what the next reader should get
    std::string left;       // what it should get, and the end of the file
    Launch launch;
    std::string output;
    std::string message;
    // Where a run stops inside the last word of its input, as memory running out does, the
    // point depends on how the library grows a string: that word's length. The next reader
    // then gets the rest of that word before what it should get.
    std::size_t stops_inside_a_word_of = 0;
};

std::ostream& operator<<(std::ostream& os, const FailedRunCase& c) { return os << c.name; }

class FailedRun : public testing::TestWithParam<FailedRunCase> {};

TEST_P(FailedRun, GivesUnreadInputBack)
{
    const FailedRunCase& c = GetParam();
    if (c.launch.address_space) {
        if (const auto reason = why_the_address_space_cannot_be_limited()) {
            GTEST_SKIP() << *reason;
        }
    }
    const std::string input = c.input() + c.left;
    SharedFile file(input);
    Launch launch = c.launch;
    launch.input = Input::given_file;
    launch.given_file = file.get();
    const RunResult run = run_kalmiro("", launch, limit_for_input(input.size()));
    expect_failure_told(run, c.message);
    EXPECT_TRUE(same_bytes(run.out, c.output));
    const std::string rest = file.rest();
    if (c.stops_inside_a_word_of == 0) {
        EXPECT_TRUE(same_bytes(rest, c.left));
        return;
    }
    EXPECT_GT(rest.size(), c.left.size()) << "none of the last word is left";
    EXPECT_LT(rest.size(), c.left.size() + c.stops_inside_a_word_of) << "all of it is left";
    EXPECT_TRUE(same_bytes(rest, input.substr(input.size() - std::min(rest.size(), input.size()))));
}

const std::string first_three_answers = "Fiat\nPanda\nZielony";
std::string three_answers() { return first_three_answers; }

// The output up to the third answer fits under the limit, and the town prompt does not.
Launch output_full_after_three_answers()
{
    Launch launch;
    launch.output = Output::file;
    launch.file_size_limit = cut_short(ask_brand + ask_model + ask_colour).size();
    return launch;
}

Launch address_space_of(rlim_t bytes)
{
    Launch launch;
    launch.address_space = bytes;
    return launch;
}

const FailedRunCase failed_run_cases[] = {
    {"WriteFailsAfterTheThirdAnswer", three_answers, "\n5,5\n7\n\nOpel\n",
     output_full_after_three_answers(), cut_short(ask_brand + ask_model + ask_colour),
     expected::write_failed + "File too large\n"},
    // Memory runs out while the high-speed figure is read, as in the memory case above: what
    // follows the figure was not used and stays for the next reader.
    {"MemoryRunsOutAfterLongAnswers", long_answers, "\nOpel\n",
     address_space_of(room_for_three_long_answers), cut_short(all_prompts + "\n"),
     expected::out_of_memory, long_figure_mib * 1024 * 1024},
};

INSTANTIATE_TEST_SUITE_P(Failures, FailedRun, testing::ValuesIn(failed_run_cases),
                         case_name<FailedRunCase>);

} // namespace

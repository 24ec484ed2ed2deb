#include "case_name.h"
#include "expected_output.h"
#include "kalmiro_process.h"
#include "kalmiro_under_test.h"
#include "same_bytes.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <elf.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace std::string_literals;
using expected::all_prompts;
using expected::ask_brand;
using expected::ask_colour;
using expected::ask_highway;
using expected::ask_model;
using expected::ask_town;
using expected::judged;
using expected::not_a_number;
using expected::run_with_entry;

void expect_clean_end(const RunResult& run)
{
    EXPECT_TRUE(ended_in_time(run));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
}

// ---------------------------------------------------------------------------------------
// Whole runs: standard input in, the whole standard output compared byte for byte.

struct RunCase {
    const char* name;
    std::string input;
    std::string output;
    std::vector<std::string> args = {};
    std::string locale = {}; // LC_ALL of the run, when one is given
};

std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

class WholeRun : public testing::TestWithParam<RunCase> {};

// Why a locale cannot be given to a run here, or nothing: the C library has no such locale
// generated. (POSIX's newlocale comes with C's <clocale> on every C library of this system.)
std::optional<std::string> why_the_locale_is_missing(const std::string& name)
{
    const locale_t found = ::newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    if (found == nullptr) {
        return "the locale " + name + " is not generated here";
    }
    ::freelocale(found);
    return std::nullopt;
}

TEST_P(WholeRun, WritesExactlyItsOutputAndEndsWithZero)
{
    const RunCase& c = GetParam();
    Launch launch{c.args};
    if (!c.locale.empty()) {
        if (const auto reason = why_the_locale_is_missing(c.locale)) {
            if (every_tool_is_needed()) {
                FAIL() << *reason << ", and every tool is needed here";
            }
            GTEST_SKIP() << *reason;
        }
        launch.environment = {"LC_ALL=" + c.locale};
    }
    const RunResult run = run_kalmiro(c.input, launch);
    expect_clean_end(run);
    EXPECT_TRUE(same_bytes(run.out, c.output));
}

// The run a user sees for Fiat, Panda, Zielony, 5,5 and 7, written out line by line in the
// file that the package checks also compare the packaged program with.
const std::string fiat_run =
    file_contents(KALMIRO_SOURCE_DIR "/" + expected::runs_directory + "/whole.out");

// Opel, Astra, Srebrny, then abc refused before 5,5 is taken, then 7.
const std::string opel_run = run_with_entry(
    ask_brand + ask_model + ask_colour + ask_town + not_a_number + ask_town + ask_highway +
    judged("Opel", "Astra", "Srebrny", expected::both_low, "5.5", "7"));

const RunCase dialogue_cases[] = {
    {"FiatWithAnEnterToClose", "Fiat\nPanda\nZielony\n5,5\n7\n\n", fiat_run},
    {"FiatEndingRightAfterTheLastAnswer", "Fiat\nPanda\nZielony\n5,5\n7", fiat_run},
    {"OpelWithARefusedTownAnswer", "Opel\nAstra\nSrebrny\nabc\n5,5\n7\n\n", opel_run},
    {"ArgumentsChangeNothing",
     "Fiat\nPanda\nZielony\n5,5\n7\n\n",
     fiat_run,
     {"--help", "-v", "plik.txt", ""}},
    // A locale whose numbers have a decimal comma, as the C library reads and writes them
    // once a program takes its locale from the environment.
    {"APolishLocaleChangesNothing",
     "Opel\nAstra\nSrebrny\nabc\n5,5\n7\n\n",
     opel_run,
     {},
     "pl_PL.UTF-8"},
    {"TwoWordsAtTheBrandPrompt", "Alfa Romeo\nCzerwony\n5\n7\n",
     run_with_entry(all_prompts +
                    judged("Alfa", "Romeo", "Czerwony", expected::both_low, "5", "7"))},
    {"TwoNumbersOnTheTownLine", "Fiat\nPanda\nZielony\n5,5 7\n", fiat_run},
    {"ALineOfBadWordsAtTheTownPrompt", "A\nB\nC\nabc def 5\n7\n",
     run_with_entry(ask_brand + ask_model + ask_colour + ask_town + not_a_number + ask_town +
                    not_a_number + ask_town + ask_highway +
                    judged("A", "B", "C", expected::both_low, "5", "7"))},
    {"ARefusedHighSpeedAnswerAsksForThatFigureAlone", "A\nB\nC\n9\nx\n7\n",
     run_with_entry(all_prompts + not_a_number + ask_highway +
                    judged("A", "B", "C", expected::highway_only, "9", "7"))},
    {"EmptyLinesAndOtherWhiteSpaceAreSkipped",
     "\n\n \t Fiat\r\n\v\fPanda\n\n\nZielony \n\n5,5\t\n\r7\n", fiat_run},
    {"AnyBytesMakeAWord", "\xff\xfe\n\x01\x7f\nż\xc3\n7\n7\n",
     run_with_entry(all_prompts +
                    judged("\xff\xfe", "\x01\x7f", "ż\xc3", expected::highway_only, "7", "7"))},
    {"ANulByteBelongsToTheWord", "A\0B\nC\nD\n5\0x\n7\n"s,
     run_with_entry(all_prompts + judged("A\0B"s, "C", "D", expected::both_low, "5", "7"))},
};

INSTANTIATE_TEST_SUITE_P(Dialogue, WholeRun, testing::ValuesIn(dialogue_cases), case_name<RunCase>);

// When input ends before the last answer, the waiting prompt's line is finished and the run
// goes straight to its close.
const RunCase end_of_input_cases[] = {
    {"AtTheBrandPrompt", "", run_with_entry(ask_brand + "\n")},
    {"AtTheBrandPromptAfterBlankLines", "\n \n\t", run_with_entry(ask_brand + "\n")},
    {"AtTheModelPrompt", "Fiat\n", run_with_entry(ask_brand + ask_model + "\n")},
    {"AtTheColourPrompt", "Fiat Panda", run_with_entry(ask_brand + ask_model + ask_colour + "\n")},
    {"AtTheTownPrompt", "Fiat Panda Zielony\n",
     run_with_entry(ask_brand + ask_model + ask_colour + ask_town + "\n")},
    {"AtTheHighSpeedPrompt", "Fiat Panda Zielony 5,5\n", run_with_entry(all_prompts + "\n")},
    {"AfterARefusedTownAnswer", "Fiat Panda Zielony abc\n",
     run_with_entry(ask_brand + ask_model + ask_colour + ask_town + not_a_number + ask_town +
                    "\n")},
    {"AfterARefusedHighSpeedAnswer", "Fiat Panda Zielony 5 abc",
     run_with_entry(all_prompts + not_a_number + ask_highway + "\n")},
};

INSTANTIATE_TEST_SUITE_P(EndOfInput, WholeRun, testing::ValuesIn(end_of_input_cases),
                         case_name<RunCase>);

// ---------------------------------------------------------------------------------------
// Number answers, each tried at both number prompts.

enum class Against : std::uint8_t {
    low,
    high,
    none
}; // how a figure stands against a threshold; none: NaN

struct NumberCase {
    const char* name;
    std::string answer;
    std::string shown;
    Against town;    // against the town threshold, 6.0
    Against highway; // against the high-speed threshold, 8.0
};

// One of the two number prompts, where the answer tried stands beside a low figure at the
// other: 5,5 in town, 7 above 140 km/h.
struct NumberPrompt {
    const char* name;
    Against NumberCase::* against; // how the figure tried stands at this prompt
    std::string prompt;
    std::string prompts_before; // what the entry asked before it
    std::string prompts_after;
    std::string good_answer; // an answer that it takes after one it refused, and as shown
    std::string good_shown;
    std::string verdict_when_high; // when the figure tried is high: the other one is low
    std::string (*answers)(const std::string& tried); // the whole input around it
    std::string (*judged)(const std::string& verdict, const std::string& shown);
};

const NumberPrompt number_prompts[] = {
    {"Town", &NumberCase::town, ask_town, ask_brand + ask_model + ask_colour, ask_highway, "5,5",
     "5.5", expected::highway_only,
     [](const std::string& tried) { return "Fiat Panda Zielony\n" + tried + "\n7\n"; },
     [](const std::string& verdict, const std::string& shown) {
         return judged("Fiat", "Panda", "Zielony", verdict, shown, "7");
     }},
    {"HighSpeed", &NumberCase::highway, ask_highway, ask_brand + ask_model + ask_colour + ask_town,
     "", "7", "7", expected::town_only,
     [](const std::string& tried) { return "Fiat Panda Zielony\n5,5\n" + tried + "\n"; },
     [](const std::string& verdict, const std::string& shown) {
         return judged("Fiat", "Panda", "Zielony", verdict, "5.5", shown);
     }},
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.name; }
std::ostream& operator<<(std::ostream& os, const NumberPrompt& p) { return os << p.name; }

// Names a case crossed with a prompt: "DecimalCommaAtTheTownPrompt".
template <class Case>
std::string at_the_prompt(const testing::TestParamInfo<std::tuple<NumberPrompt, Case>>& info)
{
    return std::string(std::get<1>(info.param).name) + "AtThe" + std::get<0>(info.param).name +
           "Prompt";
}

class NumberAnswer : public testing::TestWithParam<std::tuple<NumberPrompt, NumberCase>> {};

// The verdict for a figure tried beside a low other figure: both low, or the one that the
// other figure's side earns when this one is high; none for NaN.
std::string verdict_beside_low(Against figure, const std::string& when_high)
{
    switch (figure) {
    case Against::low:
        return expected::both_low;
    case Against::high:
        return when_high;
    case Against::none:
        break;
    }
    return "";
}

TEST_P(NumberAnswer, IsTakenAsTheFigure)
{
    const auto& [prompt, c] = GetParam();
    const RunResult run = run_kalmiro(prompt.answers(c.answer));
    expect_clean_end(run);
    EXPECT_TRUE(same_bytes(
        run.out, run_with_entry(
                     prompt.prompts_before + prompt.prompt + prompt.prompts_after +
                     prompt.judged(verdict_beside_low(c.*prompt.against, prompt.verdict_when_high),
                                   c.shown))));
}

using A = Against;
const NumberCase number_cases[] = {
    {"DecimalComma", "5,5", "5.5", A::low, A::low},
    {"DecimalPoint", "1.5", "1.5", A::low, A::low},
    {"OnlyTheFirstCommaIsAPoint", "1,5,7", "1.5", A::low, A::low},
    {"LeadingComma", ",5", "0.5", A::low, A::low},
    {"PointThenComma", "1.000,5", "1", A::low, A::low},
    {"TrailingLettersAreIgnored", "5abc", "5", A::low, A::low},
    {"Negative", "-3", "-3", A::low, A::low},
    {"Zero", "0", "0", A::low, A::low},
    {"Exponent", "1e3", "1000", A::high, A::high},
    {"Hexadecimal", "0x1A", "26", A::high, A::high},
    {"HexadecimalPrefixAloneIsZero", "0x", "0", A::low, A::low},
    {"Inf", "inf", "inf", A::high, A::high},
    {"Infinity", "infinity", "inf", A::high, A::high},
    {"InfInCapitals", "INF", "inf", A::high, A::high},
    {"NegativeInfinity", "-Inf", "-inf", A::low, A::low},
    {"Nan", "nan", "nan", A::none, A::none},
    {"NegativeNan", "-nan", "-nan", A::none, A::none},
    {"TownThresholdExactly", "6", "6", A::low, A::low},
    {"JustAboveTheTownThreshold", "6,01", "6.01", A::high, A::low},
    {"ShownAsSixButAboveIt", "6,0000001", "6", A::high, A::low},
    {"HighSpeedThresholdExactly", "8,0", "8", A::high, A::low},
    {"JustAboveTheHighSpeedThreshold", "8,01", "8.01", A::high, A::high},
    {"ShownInExponentForm", "1234567", "1.23457e+06", A::high, A::high},
    // The form is chosen by the figure rounded to six significant digits: under a million,
    // but rounded to one; under 0.0001, but rounded to it.
    {"RoundedUpToAMillion", "999999,5", "1e+06", A::high, A::high},
    {"RoundedUpTo0Point0001", "0,00009999995", "0.0001", A::low, A::low},
    {"TinyButNormal", "0,0000001", "1e-07", A::low, A::low},
    // Below the smallest normal double, but held exactly: no underflow to refuse it for.
    {"TinyButHeldExactly", "0x1p-1074", "4.94066e-324", A::low, A::low},
    {"LargestFinite", "1.7976931348623157e308", "1.79769e+308", A::high, A::high},
};

INSTANTIATE_TEST_SUITE_P(Numbers, NumberAnswer,
                         testing::Combine(testing::ValuesIn(number_prompts),
                                          testing::ValuesIn(number_cases)),
                         at_the_prompt<NumberCase>);

// An answer just below the smallest normal double that its 53 significant bits round up to
// it: the C library reports an underflow, and the answer is refused, where the machine detects
// a result too small before rounding, as arm64 does; where it detects it after rounding, as
// x86 does, the answer is the smallest normal double.
class JustBelowTheSmallestNormal : public testing::TestWithParam<NumberPrompt> {};

TEST_P(JustBelowTheSmallestNormal, IsJudgedAsTheMachineDetectsAnUnderflow)
{
    const NumberPrompt& prompt = GetParam();
    const std::uint16_t machine = kalmiro_machine();
    const bool after_rounding = machine == EM_X86_64 || machine == EM_386;
    if (!after_rounding && machine != EM_AARCH64) {
        GTEST_SKIP() << "how the machine of " << kalmiro_under_test() << " (ELF machine " << machine
                     << ") detects an underflow is not known here";
    }
    const std::string answer = "2.225073858507201383e-308";
    const RunResult run =
        run_kalmiro(prompt.answers(after_rounding ? answer : answer + "\n" + prompt.good_answer));
    expect_clean_end(run);
    const std::string asked =
        after_rounding ? prompt.prompt : prompt.prompt + not_a_number + prompt.prompt;
    const std::string shown = after_rounding ? "2.22507e-308" : prompt.good_shown;
    EXPECT_TRUE(
        same_bytes(run.out, run_with_entry(prompt.prompts_before + asked + prompt.prompts_after +
                                           prompt.judged(expected::both_low, shown))));
}

INSTANTIATE_TEST_SUITE_P(Numbers, JustBelowTheSmallestNormal, testing::ValuesIn(number_prompts),
                         case_name<NumberPrompt>);

// Answers that hold no usable number: each is refused and its prompt written again, and
// the good answer after it is taken.
struct RefusedCase {
    const char* name;
    std::string answer;
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }

class RefusedAnswer : public testing::TestWithParam<std::tuple<NumberPrompt, RefusedCase>> {};

TEST_P(RefusedAnswer, IsAskedForAgain)
{
    const auto& [prompt, c] = GetParam();
    const RunResult run = run_kalmiro(prompt.answers(c.answer + "\n" + prompt.good_answer));
    expect_clean_end(run);
    EXPECT_TRUE(
        same_bytes(run.out, run_with_entry(prompt.prompts_before + prompt.prompt + not_a_number +
                                           prompt.prompt + prompt.prompts_after +
                                           prompt.judged(expected::both_low, prompt.good_shown))));
}

const RefusedCase refused_cases[] = {
    {"LoneComma", ","},
    {"LonePoint", "."},
    {"TwoCommas", ",,5"},
    {"Letters", "abc"},
    {"SignAlone", "-"},
    {"ExponentAlone", "e5"},
    {"LeadingNul", "\0"
                   "5"s},
    {"TooLarge", "1e400"},
    {"TooLargeNegative", "-1e400"},
    {"Subnormal", "1e-310"},
    // Rounded to a double, below the smallest normal one and not exact: an underflow.
    {"RoundedBelowTheSmallestNormal", "2.2250738585072011e-308"},
    {"SmallestSubnormalRounded", "4.9e-324"},
    {"Underflow", "1e-400"},
    {"HexadecimalTooLarge", "0x1p99999"},
};

INSTANTIATE_TEST_SUITE_P(Numbers, RefusedAnswer,
                         testing::Combine(testing::ValuesIn(number_prompts),
                                          testing::ValuesIn(refused_cases)),
                         at_the_prompt<RefusedCase>);

// ---------------------------------------------------------------------------------------
// Waiting: what is shown before a read, and the closing step.

// Gives the program time to end if it wrongly does not wait; a program that waits passes
// whatever the pause.
void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

TEST(Waiting, ShowsTheShowcaseAndTheFirstPromptBeforeReadingAnything)
{
    KalmiroProcess kalmiro;
    ASSERT_TRUE(kalmiro.wait_for_output(expected::showcase + expected::invitation + ask_brand));
    pause_briefly();
    EXPECT_TRUE(kalmiro.running()) << "ended without any input";
}

// What follows the last answer on its line decides whether the closing step still waits.
struct ClosingCase {
    const char* name;
    std::string after_last_answer;
    bool waits;
};

std::ostream& operator<<(std::ostream& os, const ClosingCase& c) { return os << c.name; }

class ClosingStep : public testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingStep, WaitsForOneMoreByteUnlessTheLineRanPastTheLimit)
{
    const ClosingCase& c = GetParam();
    KalmiroProcess kalmiro;
    ASSERT_TRUE(kalmiro.send("Fiat\nPanda\nZielony\n5,5\n7" + c.after_last_answer));

    if (c.waits) {
        ASSERT_TRUE(kalmiro.wait_for_output(expected::closing));
        pause_briefly();
        ASSERT_TRUE(kalmiro.running()) << "ended without waiting";
        ASSERT_TRUE(kalmiro.send("x"));
    }
    const RunResult run = kalmiro.finish();
    expect_clean_end(run);
    EXPECT_TRUE(same_bytes(run.out, fiat_run));
}

std::string polish_letters(int count)
{
    std::string letters;
    for (int i = 0; i < count; ++i) {
        letters += "ż";
    }
    return letters;
}

// The bytes behind the answer start with a space, or they would be part of its word.
const ClosingCase closing_cases[] = {
    {"LineEndsAtTheAnswer", "\n", true},
    {"WordsAfterTheAnswer", " i jeszcze coś\n", true},
    {"LineFeedWithinTheLimit", std::string(254, ' ') + "\n", true},
    {"LineFeedIsTheLimitsLastByte", std::string(255, ' ') + "\n", true},
    {"PolishLettersWithinTheLimit", " " + polish_letters(127) + "\n", true},
    {"LineFeedJustPastTheLimit", " " + std::string(255, 'a') + "\n", false},
    {"FarPastTheLimit", " " + std::string(1000, 'a') + "\n", false},
    {"PolishLettersCountTwoBytes", " " + polish_letters(128) + "\n", false},
};

INSTANTIATE_TEST_SUITE_P(Closing, ClosingStep, testing::ValuesIn(closing_cases),
                         case_name<ClosingCase>);

// ---------------------------------------------------------------------------------------
// What the next reader of a file gets: the program leaves the file's offset just past the
// last byte it used, so that `{ kalmiro; kalmiro; } < file` judges two cars.

struct UnreadCase {
    const char* name;
    std::string input;
    std::string output;
    std::string left;    // what a reader after the program gets from the same file
    off_t starts_at = 0; // where in the file the input starts, and the program with it
};

std::ostream& operator<<(std::ostream& os, const UnreadCase& c) { return os << c.name; }

class UnreadInput : public testing::TestWithParam<UnreadCase> {};

RunResult run_on(SharedFile& file, std::size_t size)
{
    Launch launch;
    launch.input = Input::given_file;
    launch.given_file = file.get();
    return run_kalmiro("", launch, limit_for_input(size));
}

TEST_P(UnreadInput, IsLeftToTheNextReader)
{
    const UnreadCase& c = GetParam();
    SharedFile file(c.input, c.starts_at);
    const RunResult run = run_on(file, c.input.size());
    expect_clean_end(run);
    EXPECT_TRUE(same_bytes(run.out, c.output));
    EXPECT_TRUE(same_bytes(file.rest(), c.left));
}

const std::string fiat_answers = "Fiat\nPanda\nZielony\n5,5\n7";
const std::string after_the_run = "Opel\nAstra\n";
// BUFSIZ, the block that a reader built on the C library's defaults takes: its edges are where
// a reader's bookkeeping can slip. The cases hold what the user gets, whatever the size of
// the reader's own blocks.
constexpr std::size_t block = BUFSIZ;
const std::string long_word(100000, 'F');

const UnreadCase unread_cases[] = {
    // The closing step drops the answer's line feed and takes the empty line's.
    {"AfterAWholeRun", fiat_answers + "\n\n" + after_the_run, fiat_run, after_the_run},
    {"AfterRefusedAnswers",
     "Opel\nAstra\nSrebrny\nabc\n5,5\n7 i reszta wiersza\nx\n" + after_the_run, opel_run,
     "\n" + after_the_run},
    // The closing step drops 256 bytes of the line and takes one more.
    {"AfterAClosingLineLongerThanTheLimit",
     fiat_answers + " " + std::string(300, 'a') + "\n" + after_the_run, fiat_run,
     std::string(44, 'a') + "\n" + after_the_run},
    // The rest of the line and its newline are 257 bytes: the newline is the closing byte, and
    // nothing of the line is left.
    {"AfterAClosingLineWhoseNewlineIsTheClosingByte",
     fiat_answers + " " + std::string(255, 'a') + "\n" + after_the_run, fiat_run, after_the_run},
    // The byte the closing step waits for is the first of the second block.
    {"AfterAClosingLineThatEndsAtABlocksEnd",
     std::string(block - fiat_answers.size() - 1, '\n') + fiat_answers + "\n" + "x" + after_the_run,
     fiat_run, after_the_run},
    {"AfterALongWord", long_word + " Panda Zielony 5,5 7\n\n" + after_the_run,
     run_with_entry(all_prompts +
                    judged(long_word, "Panda", "Zielony", expected::both_low, "5.5", "7")),
     after_the_run},
    // The last byte of the file is the only one the program read and did not use.
    {"OneByteAfterTheLastUsed", fiat_answers + "\n\nX", fiat_run, "X"},
    {"WhenInputEndsEarly", "Fiat\nPanda", run_with_entry(ask_brand + ask_model + ask_colour + "\n"),
     ""},
    // An offset past 2 GiB does not fit in 32 bits: a 32-bit build must still move it back.
    {"PastTwoGiBIntoTheFile", fiat_answers + "\n\n" + after_the_run, fiat_run, after_the_run,
     off_t{3} * 1024 * 1024 * 1024},
};

INSTANTIATE_TEST_SUITE_P(Closing, UnreadInput, testing::ValuesIn(unread_cases),
                         case_name<UnreadCase>);

// Two runs, one after the other, on one file: the second reads what the first left.
struct TwoRunsCase {
    const char* name;
    std::string input;
    std::string first_output;
    std::string second_output;
    std::string left; // what a reader after both runs gets
};

std::ostream& operator<<(std::ostream& os, const TwoRunsCase& c) { return os << c.name; }

class TwoRunsOnOneFile : public testing::TestWithParam<TwoRunsCase> {};

TEST_P(TwoRunsOnOneFile, TheSecondReadsWhatTheFirstLeft)
{
    const TwoRunsCase& c = GetParam();
    SharedFile file(c.input);
    const RunResult first = run_on(file, c.input.size());
    expect_clean_end(first);
    EXPECT_TRUE(same_bytes(first.out, c.first_output));
    const RunResult second = run_on(file, c.input.size());
    expect_clean_end(second);
    EXPECT_TRUE(same_bytes(second.out, c.second_output));
    EXPECT_EQ(file.rest(), c.left);
}

// After the last answer, a line whose rest is longer than the closing step drops leaves the
// rest of it to the next reader as input like any other: its words are answers, the first of
// them cut where the closing byte was taken from it.
const std::string line_past_the_limit =
    "A B C 1 7" + std::string(255, ' ') + "Fiat Panda Zielony 5 7\n";

const TwoRunsCase two_runs_cases[] = {
    {"TwoCars", fiat_answers + "\n\n" + "Opel\nAstra\nSrebrny\nabc\n5,5\n7\n\nreszta\n", fiat_run,
     opel_run, "reszta\n"},
    // 255 spaces and the F are dropped, and the i is the closing byte.
    {"TheRestOfALongClosingLineIsTheNextRunsInput", line_past_the_limit + "\n",
     run_with_entry(all_prompts + judged("A", "B", "C", expected::both_low, "1", "7")),
     run_with_entry(all_prompts + judged("at", "Panda", "Zielony", expected::both_low, "5", "7")),
     ""},
    // 256 bytes are dropped and the 257th is the closing byte: only the line feed is left.
    {"OnlyTheLineFeedOfALongClosingLineIsLeft", fiat_answers + " " + std::string(256, 'a') + "\n",
     fiat_run, run_with_entry(ask_brand + "\n"), ""},
};

INSTANTIATE_TEST_SUITE_P(Closing, TwoRunsOnOneFile, testing::ValuesIn(two_runs_cases),
                         case_name<TwoRunsCase>);

// ---------------------------------------------------------------------------------------
// How standard input is read: whole across the edges of the blocks read, and on after a signal.

struct EdgeCase {
    const char* name;
    std::string word;
    std::size_t in_the_first_block; // how many of its bytes come before the block's end
};

std::ostream& operator<<(std::ostream& os, const EdgeCase& c) { return os << c.name; }

class BlockEdge : public testing::TestWithParam<EdgeCase> {};

// From a file every read takes a whole block, so the word sits across the edge each run.
TEST_P(BlockEdge, AWordAcrossItComesOutWhole)
{
    const EdgeCase& c = GetParam();
    Launch launch;
    launch.input = Input::file;
    launch.waiting_input =
        std::string(block - c.in_the_first_block, '\n') + c.word + " Panda Zielony 5 7\n";
    const RunResult run = run_kalmiro("", launch);
    expect_clean_end(run);
    EXPECT_TRUE(
        same_bytes(run.out, run_with_entry(all_prompts + judged(c.word, "Panda", "Zielony",
                                                                expected::both_low, "5", "7"))));
}

const EdgeCase edge_cases[] = {
    {"ByteFFOpensTheSecondBlock", "ab\xff\xfe", 2},
    {"APolishLetterIsSplit", "żółw", 1},
    {"TheWordStartsTheSecondBlock", "\xff\x61", 0},
    {"TheWordEndsTheFirstBlock", "ab\xff", 3},
};

INSTANTIATE_TEST_SUITE_P(Reading, BlockEdge, testing::ValuesIn(edge_cases), case_name<EdgeCase>);

// Whether the process sleeps, as it does in a read that waits for input.
bool asleep(pid_t pid)
{
    const std::string text = file_contents("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name_end = text.rfind(')');
    return name_end != std::string::npos && text.compare(name_end, 3, ") S") == 0;
}

// Waits until the program sleeps in its read; false when it ends first or time runs out.
bool sleeps_in_its_read(KalmiroProcess& kalmiro)
{
    const auto deadline = std::chrono::steady_clock::now() + default_limit;
    while (kalmiro.running() && std::chrono::steady_clock::now() < deadline) {
        if (asleep(kalmiro.pid())) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(Reading, AReadThatASignalInterruptsIsMadeAgain)
{
    if (const auto reason = why_nothing_can_be_preloaded()) {
        GTEST_SKIP() << *reason;
    }
    Launch launch;
    launch.preload = INTERRUPTED_READS;
    KalmiroProcess kalmiro(launch);
    ASSERT_TRUE(kalmiro.wait_for_output(ask_brand));
    for (int signals = 0; signals < 3; ++signals) {
        ASSERT_TRUE(sleeps_in_its_read(kalmiro))
            << "not waiting for input after " << signals << " signals";
        ASSERT_EQ(::kill(kalmiro.pid(), SIGUSR1), 0);
    }
    kalmiro.close_input_after(fiat_answers + "\n\n");
    const RunResult run = kalmiro.finish();
    expect_clean_end(run);
    EXPECT_TRUE(same_bytes(run.out, fiat_run));
}

} // namespace

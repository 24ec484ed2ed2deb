// The texts that the manual pages quote as kalmiro's own, each checked in both pages and in
// what kalmiro writes: a text changed on one side alone fails here. The texts are the tests'
// expected ones; the pages are read as their own, independent side.

#include "case_name.h"
#include "expected_output.h"
#include "kalmiro_process.h"
#include "kalmiro_under_test.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A page's source as a reader sees its words, fonts and line breaks aside: escapes become the
// characters they stand for, a macro's arguments are set as the macro sets them, and lines are
// joined by spaces.
std::string unescaped(std::string line)
{
    static const std::vector<std::pair<std::string, std::string>> escapes = {
        {"\\~", " "},   {"\\ ", " "},   {"\\-", "-"},   {"\\&", ""},    {"\\(aq", "'"},
        {"\\(en", "–"}, {"\\(lq", "“"}, {"\\(rq", "”"}, {"\\(bu", "•"}, {"\\fB", ""},
        {"\\fR", ""},   {"\\fI", ""},   {"\\e", "\\"},  {"\\%", ""},
    };
    for (const auto& [escape, character] : escapes) {
        for (std::size_t at = 0; (at = line.find(escape, at)) != std::string::npos;) {
            line.replace(at, escape.size(), character);
            at += character.size();
        }
    }
    return line;
}

// The arguments of a macro line, each quoted one whole.
std::vector<std::string> arguments(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) {
            break;
        }
        const bool quoted = line[at] == '"';
        const std::size_t end = quoted ? line.find('"', at + 1) : line.find(' ', at);
        const std::size_t start = quoted ? at + 1 : at;
        words.push_back(line.substr(start, end == std::string::npos ? end : end - start));
        at = end == std::string::npos ? end : end + 1;
    }
    return words;
}

std::string page_text(const std::string& path)
{
    std::istringstream page(file_contents(path));
    std::string text;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind(".\\\"", 0) == 0) {
            continue;
        }
        if (line.empty() || line[0] != '.') {
            text += unescaped(line) + " ";
            continue;
        }
        const std::string macro = line.substr(1, line.find(' ') - 1);
        // Fonts that alternate set their arguments side by side, one font sets them as words;
        // every other macro breaks the text.
        const bool alternating = macro == "BR" || macro == "RB" || macro == "IR" || macro == "RI" ||
                                 macro == "BI" || macro == "IB";
        if (!alternating && macro != "B" && macro != "I") {
            text += '\n';
            continue;
        }
        for (const std::string& word : arguments(line)) {
            text += unescaped(word) + (alternating ? "" : " ");
        }
        text += ' ';
    }
    return text;
}

// What kalmiro writes where a quoted text comes from, with its colour sequences taken out.
enum class Run : std::uint8_t { dialogue, read_fails, write_fails, memory_runs_out };

// Each colour sequence, ESC [ then digits and semicolons then m, is taken out.
std::string without_colours(const std::string& output)
{
    std::string text;
    for (std::size_t at = 0; at < output.size();) {
        if (output.compare(at, 2, "\033[") == 0) {
            const std::size_t end = output.find_first_not_of("0123456789;", at + 2);
            if (end != std::string::npos && output[end] == 'm') {
                at = end + 1;
                continue;
            }
        }
        text += output[at++];
    }
    return text;
}

std::string what_kalmiro_writes(Run run)
{
    Launch launch;
    switch (run) {
    case Run::dialogue:
        return without_colours(run_kalmiro("Fiat Panda Zielony abc 5,5 7\n").out);
    case Run::read_fails:
        launch.input = Input::directory;
        return run_kalmiro("", launch).err;
    case Run::write_fails:
        launch.input = Input::held_open;
        launch.output = Output::full_device;
        return run_kalmiro("", launch).err;
    case Run::memory_runs_out: {
        constexpr rlim_t limit = rlim_t{64} * 1024 * 1024;
        launch.input = Input::file;
        launch.waiting_input = std::string(limit, 'a') + "\n";
        launch.address_space = limit;
        return run_kalmiro("", launch, limit_for_input(launch.waiting_input.size())).err;
    }
    }
    return "";
}

struct Page {
    const char* name;
    const char* path;
};

struct Quoted {
    const char* name;
    std::string text;
    Run run;
};

std::ostream& operator<<(std::ostream& os, const Page& p) { return os << p.name; }
std::ostream& operator<<(std::ostream& os, const Quoted& q) { return os << q.name; }

class QuotedInPage : public testing::TestWithParam<std::tuple<Page, Quoted>> {};

TEST_P(QuotedInPage, IsInThePage)
{
    const auto& [page, quoted] = GetParam();
    EXPECT_NE(page_text(page.path).find(quoted.text), std::string::npos)
        << page.path << " does not quote \"" << quoted.text << '"';
}

class QuotedByKalmiro : public testing::TestWithParam<Quoted> {};

TEST_P(QuotedByKalmiro, IsInWhatKalmiroWrites)
{
    const Quoted& quoted = GetParam();
    if (quoted.run == Run::memory_runs_out) {
        if (const auto reason = why_the_address_space_cannot_be_limited()) {
            GTEST_SKIP() << *reason;
        }
    }
    EXPECT_NE(what_kalmiro_writes(quoted.run).find(quoted.text), std::string::npos)
        << "kalmiro does not write \"" << quoted.text << '"';
}

const Page pages[] = {
    {"English", KALMIRO_PAGES "/kalmiro.1.in"},
    {"Polish", KALMIRO_PAGES "/pl/kalmiro.1.in"},
};

// A text as a page quotes it: without the space after a prompt or the line's end.
std::string as_quoted(std::string text)
{
    text.erase(text.find_last_not_of(" \n") + 1);
    return text;
}

const Quoted quoted_texts[] = {
    {"CarLabel", expected::car_label, Run::dialogue},
    {"BrandPrompt", as_quoted(expected::ask_brand), Run::dialogue},
    {"ModelPrompt", as_quoted(expected::ask_model), Run::dialogue},
    {"ColourPrompt", as_quoted(expected::ask_colour), Run::dialogue},
    {"TownPrompt", as_quoted(expected::ask_town), Run::dialogue},
    {"HighSpeedPrompt", as_quoted(expected::ask_highway), Run::dialogue},
    {"BothLow", as_quoted(expected::both_low), Run::dialogue},
    {"TownOnly", as_quoted(expected::town_only), Run::dialogue},
    {"HighSpeedOnly", as_quoted(expected::highway_only), Run::dialogue},
    {"Neither", as_quoted(expected::neither), Run::dialogue},
    {"TownSummary", as_quoted(without_colours(expected::town_summary("5.5"))), Run::dialogue},
    {"TownLabel", expected::town_label, Run::dialogue},
    {"HighSpeedLabel", expected::highway_label, Run::dialogue},
    {"SummaryWords", expected::per_hundred_km, Run::dialogue},
    {"ErrorLabel", expected::error_label, Run::dialogue},
    {"ErrorSentence", expected::error_sentence, Run::dialogue},
    {"ClosingPrompt", expected::closing_prompt, Run::dialogue},
    {"MessageStart", expected::message_start, Run::read_fails},
    {"ReadFailed", expected::reading_failed, Run::read_fails},
    {"WriteFailed", expected::writing_failed, Run::write_fails},
    {"OutOfMemory", expected::memory_ran_out, Run::memory_runs_out},
};

std::string page_and_text(const testing::TestParamInfo<std::tuple<Page, Quoted>>& info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Pages, QuotedInPage,
                         testing::Combine(testing::ValuesIn(pages),
                                          testing::ValuesIn(quoted_texts)),
                         page_and_text);

INSTANTIATE_TEST_SUITE_P(Pages, QuotedByKalmiro, testing::ValuesIn(quoted_texts),
                         case_name<Quoted>);

} // namespace

// The texts that the manual pages quote as kalmiro's own, each checked in both pages and in
// what kalmiro writes: a text changed on one side alone fails here.

#include "kalmiro_process.h"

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
            text += "\n";
            continue;
        }
        for (const std::string& word : arguments(line)) {
            text += unescaped(word) + (alternating ? "" : " ");
        }
        text += " ";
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
        launch.input = Input::folder;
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

class QuotedText : public testing::TestWithParam<std::tuple<Page, Quoted>> {};

TEST_P(QuotedText, IsInThePageAndInWhatKalmiroWrites)
{
    const auto& [page, quoted] = GetParam();
    if (quoted.run == Run::memory_runs_out) {
        if (const auto reason = why_the_address_space_cannot_be_limited()) {
            GTEST_SKIP() << *reason;
        }
    }
    EXPECT_NE(page_text(page.path).find(quoted.text), std::string::npos)
        << page.path << " does not quote \"" << quoted.text << '"';
    EXPECT_NE(what_kalmiro_writes(quoted.run).find(quoted.text), std::string::npos)
        << "kalmiro does not write \"" << quoted.text << '"';
}

const Page pages[] = {
    {"English", KALMIRO_PAGES "/kalmiro.1.in"},
    {"Polish", KALMIRO_PAGES "/pl/kalmiro.1.in"},
};

const Quoted quoted_texts[] = {
    {"BrandPrompt", "Podaj markę (np. Opel, Fiat, itp.):", Run::dialogue},
    {"ModelPrompt", "Podaj model:", Run::dialogue},
    {"ColourPrompt", "Podaj kolor:", Run::dialogue},
    {"TownPrompt", "Ile litrów spala w czasie jazdy po mieście (wpisz liczbę):", Run::dialogue},
    {"HighSpeedPrompt",
     "Podaj spalanie przy prędkości powyżej 140km/h (wpisz liczbę):", Run::dialogue},
    {"BothLow", "Rewelacja! Ten model jest ekologiczny zarówno w mieście, jak i na autostradzie!",
     Run::dialogue},
    {"TownOnly", "Ten model jest idealny na jazdę po mieście. Mało spala!", Run::dialogue},
    {"HighSpeedOnly", "Ten model jest ekologiczny podczas dużych prędkości na autostradzie!",
     Run::dialogue},
    {"Neither",
     "Tragedia! Ten model NIE jest ekologiczny ani podczas jazdy w mieście, ani na autostradzie. "
     "Ale blachary na to lecą!",
     Run::dialogue},
    {"TownSummary", "W mieście spala: 5.5l na sto kilometrów.", Run::dialogue},
    {"TownLabel", "W mieście spala:", Run::dialogue},
    {"HighSpeedLabel", "Na autostradzie spala:", Run::dialogue},
    {"SummaryWords", "na sto kilometrów", Run::dialogue},
    {"ErrorLabel", "BŁĄD:", Run::dialogue},
    {"ErrorSentence", "To nie jest liczba! Spróbuj jeszcze raz.", Run::dialogue},
    {"ClosingPrompt", "Naciśnij ENTER, aby zakończyć...", Run::dialogue},
    {"MessageStart", "kalmiro: ", Run::read_fails},
    {"ReadFailed", "kalmiro: błąd odczytu ze standardowego wejścia", Run::read_fails},
    {"WriteFailed", "kalmiro: błąd zapisu na standardowe wyjście", Run::write_fails},
    {"OutOfMemory", "kalmiro: brak pamięci", Run::memory_runs_out},
};

std::string page_and_text(const testing::TestParamInfo<std::tuple<Page, Quoted>>& info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Pages, QuotedText,
                         testing::Combine(testing::ValuesIn(pages),
                                          testing::ValuesIn(quoted_texts)),
                         page_and_text);

} // namespace

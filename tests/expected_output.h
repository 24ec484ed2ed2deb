#ifndef KALMIRO_TESTS_EXPECTED_OUTPUT_H
#define KALMIRO_TESTS_EXPECTED_OUTPUT_H

// What kalmiro must write, byte for byte, kept apart from the program's own texts so that
// a changed byte there fails the tests. Each of the program's texts is read from the expected
// output of a scripted run in tests/runs, which a build writes again when a change of the
// output is meant (the target expected-output); this file says where each text stands in
// those runs and how the texts are put together.

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace expected {

// Where the expected outputs are, from the project's root, and how they are written again.
inline const std::string runs_directory = "tests/runs";
inline const std::string write_again =
    "cmake --build --preset dev --target expected-output, then git diff " + runs_directory;

// One of the program's texts, and the file of expected output that it is read from.
struct Text {
    std::string bytes;
    std::string file;
};

// Every text read, so that a failed comparison can name the file of each text it misses.
inline std::vector<Text>& texts_read()
{
    static std::vector<Text> texts;
    return texts;
}

// An expected output, by its lines, each without its line feed. A line that is not where or
// what this file expects fails at once, naming the file.
class ExpectedRun {
  public:
    explicit ExpectedRun(const std::string& name) : file_(runs_directory + "/" + name)
    {
        std::ifstream in(std::string(KALMIRO_SOURCE_DIR) + "/" + file_, std::ios::binary);
        if (!in) {
            throw std::runtime_error(file_ + " cannot be read; write it with " + write_again);
        }
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        std::size_t start = 0;
        for (std::size_t end = 0; (end = bytes.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines_.push_back(bytes.substr(start, end - start));
        }
    }

    // Line NUMBER (from 0) as a text of the program.
    [[nodiscard]] Text line(std::size_t number) const { return read(at(number)); }

    // What line NUMBER holds between the first BEFORE and the next AFTER.
    [[nodiscard]] Text within(std::size_t number, std::string_view before,
                              std::string_view after) const
    {
        const std::string& whole = at(number);
        const std::size_t start = whole.find(before);
        const std::size_t end =
            start == std::string::npos ? start : whole.find(after, start + before.size());
        if (end == std::string::npos) {
            fail(number, "does not hold the colours or texts around it that the tests expect");
        }
        return read(whole.substr(start + before.size(), end - start - before.size()));
    }

    // What line NUMBER holds after START, with which it must start.
    [[nodiscard]] Text after(std::size_t number, const std::string& start) const
    {
        const std::string& whole = at(number);
        if (whole.compare(0, start.size(), start) != 0) {
            fail(number, "does not start with the texts that the tests expect before it");
        }
        return read(whole.substr(start.size()));
    }

  private:
    [[nodiscard]] const std::string& at(std::size_t number) const
    {
        if (number >= lines_.size()) {
            fail(number, "is missing");
        }
        return lines_[number];
    }

    [[nodiscard]] Text read(std::string bytes) const
    {
        Text text{std::move(bytes), file_};
        texts_read().push_back(text);
        return text;
    }

    [[noreturn]] void fail(std::size_t number, const std::string& what) const
    {
        throw std::runtime_error(file_ + ": line " + std::to_string(number + 1) + " " + what +
                                 "; where the output's form changes, tests/expected_output.h "
                                 "says where each text stands");
    }

    std::string file_;
    std::vector<std::string> lines_;
};

// The program's texts, each read from a run that shows it: the runs of tests/runs/NAME.txt,
// and the one line on standard error of a run that fails. The prompts end no line, so each is
// what its run's prompt line holds after the prompts before it.
struct Texts {
    ExpectedRun whole{"whole.out"};                 // Fiat, Panda, Zielony, 5,5, 7
    ExpectedRun refused{"refused_answers.out"};     // abc refused in town
    ExpectedRun no_answers{"no_answers.out"};       // input that ends at once
    ExpectedRun brand_only{"brand_only.out"};       // Fiat, then the end of input
    ExpectedRun ends_early{"input_ends_early.out"}; // Fiat, Panda, then the end of input
    ExpectedRun read_fails{"read_fails.err"};       // standard input is a directory
    ExpectedRun write_fails{"write_fails.err"};     // standard output is /dev/full
    ExpectedRun memory_runs_out{"memory_runs_out.err"};

    Text banner = whole.within(1, "\033[1;34;40m", "\033[0m");
    Text car_label = whole.within(4, "", " \033[1;36;40m");
    Text town_only = whole.line(5);
    Text both_low = whole.line(9);
    Text neither = whole.line(13);
    Text highway_only = whole.line(17);
    Text invitation = whole.line(19);
    Text ask_brand = no_answers.line(20);
    Text ask_model = brand_only.after(20, ask_brand.bytes);
    Text ask_colour = ends_early.after(20, ask_brand.bytes + ask_model.bytes);
    Text ask_town = refused.after(20, ask_brand.bytes + ask_model.bytes + ask_colour.bytes);
    Text ask_highway =
        whole.after(20, ask_brand.bytes + ask_model.bytes + ask_colour.bytes + ask_town.bytes);
    Text error_label = refused.within(22, "\033[0;37;41m", "\033[0m");
    Text error_sentence = refused.within(23, "\033[1;31;40m", "\033[0m");
    Text town_label = whole.within(24, "\033[1;30;40m", " \033[0m");
    Text highway_label = whole.within(25, "\033[1;30;40m", " \033[0m");
    Text per_hundred_km = whole.within(24, "l \033[1;30;40m", "\033[0m");
    Text closing_prompt = whole.line(27);
    Text reading_failed = read_fails.within(0, "", ": Is a directory");
    Text writing_failed = write_fails.within(0, "", ": No space left on device");
    Text memory_ran_out = memory_runs_out.line(0);
};

inline const Texts& texts()
{
    static const Texts read;
    return read;
}

inline const std::string car_label = texts().car_label.bytes;

inline std::string car_line(std::string_view marka, std::string_view model, std::string_view kolor)
{
    std::string line = "\n\n" + car_label + " \033[1;36;40m";
    line.append(marka).append(" ").append(model).append(" ").append(kolor).append("\033[0m.\n");
    return line;
}

inline const std::string both_low = texts().both_low.bytes + "\n";
inline const std::string town_only = texts().town_only.bytes + "\n";
inline const std::string highway_only = texts().highway_only.bytes + "\n";
inline const std::string neither = texts().neither.bytes + "\n";

inline const std::string banner = "\n\033[1;34;40m" + texts().banner.bytes + "\033[0m\n";

inline const std::string showcase = banner + car_line("Volvo", "XC90", "Czerwony") + town_only +
                                    car_line("Peugeot", "308", "Czarny") + both_low +
                                    car_line("Toyota", "Land Cruiser", "Niebieski") + neither +
                                    car_line("Seat", "Ibiza", "Czerwony") + highway_only;

inline const std::string invitation = "\n" + texts().invitation.bytes + "\n";
inline const std::string ask_brand = texts().ask_brand.bytes;
inline const std::string ask_model = texts().ask_model.bytes;
inline const std::string ask_colour = texts().ask_colour.bytes;
inline const std::string ask_town = texts().ask_town.bytes;
inline const std::string ask_highway = texts().ask_highway.bytes;
inline const std::string all_prompts = ask_brand + ask_model + ask_colour + ask_town + ask_highway;

inline const std::string error_label = texts().error_label.bytes;
inline const std::string error_sentence = texts().error_sentence.bytes;
inline const std::string not_a_number =
    "\n\n\033[0;37;41m" + error_label + "\033[0m\n\033[1;31;40m" + error_sentence + "\033[0m\n\n\n";

inline const std::string town_label = texts().town_label.bytes;
inline const std::string highway_label = texts().highway_label.bytes;
inline const std::string per_hundred_km = texts().per_hundred_km.bytes;

// A summary line: its label and closing words in bold black on black, the figure between them
// in the terminal's own colours.
inline std::string summary(const std::string& label, std::string_view figure)
{
    std::string line = "\033[1;30;40m" + label + " \033[0m";
    line.append(figure).append("l \033[1;30;40m" + per_hundred_km + "\033[0m\n");
    return line;
}

inline std::string town_summary(std::string_view figure) { return summary(town_label, figure); }

inline std::string highway_summary(std::string_view figure)
{
    return summary(highway_label, figure);
}

// What the entry writes from the car line on, for a car whose answers were all taken.
inline std::string judged(std::string_view marka, std::string_view model, std::string_view kolor,
                          const std::string& verdict, std::string_view town,
                          std::string_view highway)
{
    return car_line(marka, model, kolor) + verdict + town_summary(town) + highway_summary(highway);
}

inline const std::string closing_prompt = texts().closing_prompt.bytes;
inline const std::string closing = "\n" + closing_prompt + "\n";

// Output of a run cut short by a failure, after the entry wrote what it did.
inline std::string cut_short(std::string_view entry)
{
    std::string out = showcase + invitation;
    out.append(entry);
    return out;
}

// A whole run's output around what the own-car entry wrote after its invitation.
inline std::string run_with_entry(std::string_view entry) { return cut_short(entry) + closing; }

// The one line on standard error of a run that could not go on, which starts with the
// program's name, a colon and a space; a read or write failure is followed by the system's
// reason.
inline const std::string reading_failed = texts().reading_failed.bytes;
inline const std::string writing_failed = texts().writing_failed.bytes;
inline const std::string memory_ran_out = texts().memory_ran_out.bytes;
inline const std::string message_start = reading_failed.substr(0, reading_failed.find(": ") + 2);
inline const std::string read_failed = reading_failed + ": ";
inline const std::string write_failed = writing_failed + ": ";
inline const std::string out_of_memory = memory_ran_out + "\n";

} // namespace expected

#endif

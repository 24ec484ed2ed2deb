#include "kalmiro_under_test.h"

#include "sanitizers.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// The words of a text split at its spaces.
std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string environment_variable(const char* name)
{
    const char* const value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The kalmiro under test, how it is started, and what it needs here beyond its launcher.
struct UnderTest {
    std::string kalmiro;
    std::vector<std::string> launcher;
    std::vector<std::string> needs;
    std::string unknown; // why the build asked for cannot be found, or nothing
};

// The row of the table of shipped builds, written when the build is configured, whose label
// KALMIRO_SHIPPED_BUILD gives. A row is label, kalmiro, tools needed and launcher, separated by
// tabs; the last two are words separated by spaces.
UnderTest shipped_build(const std::string& label)
{
    std::ifstream table(KALMIRO_SHIPPED_BUILDS);
    for (std::string line; std::getline(table, line);) {
        std::istringstream row(line);
        std::array<std::string, 4> fields;
        for (std::string& field : fields) {
            std::getline(row, field, '\t');
        }
        if (fields[0] == label) {
            return {fields[1], words_of(fields[3]), words_of(fields[2]), {}};
        }
    }
    return {{},
            {},
            {},
            "KALMIRO_SHIPPED_BUILD names \"" + label + "\", a build that " +
                KALMIRO_SHIPPED_BUILDS + " does not list"};
}

const UnderTest& under_test()
{
    static const UnderTest chosen = [] {
        const std::string shipped = environment_variable("KALMIRO_SHIPPED_BUILD");
        if (!shipped.empty()) {
            return shipped_build(shipped);
        }
        const std::string given = environment_variable("KALMIRO_UNDER_TEST");
        return UnderTest{given.empty() ? KALMIRO_EXE : given,
                         words_of(environment_variable("KALMIRO_LAUNCHER")),
                         {},
                         {}};
    }();
    return chosen;
}

// Whether a program is there to start, looked for on the PATH as execvp looks for it.
bool can_be_started(const std::string& program)
{
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0;
    }
    std::istringstream directories(environment_variable("PATH"));
    for (std::string directory; std::getline(directories, directory, ':');) {
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Before any test: a shipped build that the table does not know ends the program with a
// failure. Without a tool that the kalmiro under test needs on this machine (its launcher's
// program, or the cross compiler that made it), no test can run: the program ends with 77,
// which CTest counts as a skip, or with a failure where KALMIRO_CHECKS_NEED_EVERY_TOOL=1, as
// in CI. It ends itself: GoogleTest reports a skip in this set-up as a pass, and after a
// failure here lists every test as skipped.
class KalmiroUnderTestCanRun : public testing::Environment {
  public:
    void SetUp() override
    {
        if (!under_test().unknown.empty()) {
            std::cerr << under_test().unknown << '\n';
            std::exit(1);
        }
        std::vector<std::string> needed = under_test().needs;
        if (!kalmiro_launcher().empty()) {
            needed.push_back(kalmiro_launcher().front());
        }
        std::string missing;
        for (const std::string& tool : needed) {
            if (!can_be_started(tool)) {
                missing += (missing.empty() ? "" : " ") + tool;
            }
        }
        if (missing.empty()) {
            return;
        }
        if (every_tool_is_needed()) {
            std::cerr << "missing " << missing << ", and every tool is needed here\n";
            std::exit(1);
        }
        std::cout << "skipped: the kalmiro under test cannot run here: missing " << missing
                  << std::endl;
        std::exit(skipped);
    }

  private:
    static constexpr int skipped = 77;
};

// Registered before main runs; GoogleTest owns it from here.
[[maybe_unused]] testing::Environment* const kalmiro_under_test_can_run =
    testing::AddGlobalTestEnvironment(new KalmiroUnderTestCanRun);

} // namespace

bool every_tool_is_needed()
{
    return environment_variable("KALMIRO_CHECKS_NEED_EVERY_TOOL") == "1";
}

const std::string& kalmiro_under_test() { return under_test().kalmiro; }

const std::vector<std::string>& kalmiro_launcher() { return under_test().launcher; }

namespace {

// What the ELF headers of a program say about how it is loaded.
struct ElfProgram {
    std::uint16_t machine = 0;
    bool dynamically_linked = false; // has a program interpreter, the dynamic loader
};

template <class Header, class ProgramHeader>
ElfProgram read_elf(const std::string& image)
{
    ElfProgram program;
    Header header{};
    if (image.size() < sizeof header) {
        throw std::runtime_error("an ELF program cut short in its header");
    }
    std::memcpy(&header, image.data(), sizeof header);
    program.machine = header.e_machine;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        // Reckoned in 64 bits, as a 64-bit header gives the offset, whatever size_t holds.
        const std::uint64_t at =
            std::uint64_t{header.e_phoff} + (std::uint64_t{i} * header.e_phentsize);
        ProgramHeader entry{};
        if (at > image.size() || image.size() - at < sizeof entry) {
            break;
        }
        std::memcpy(&entry, image.data() + static_cast<std::size_t>(at), sizeof entry);
        program.dynamically_linked = program.dynamically_linked || entry.p_type == PT_INTERP;
    }
    return program;
}

// A program that cannot be read, or is no ELF program, fails the test that asks: it would
// otherwise pass for one linked statically.
ElfProgram elf_program(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    if (image.size() < EI_NIDENT || image.compare(0, SELFMAG, ELFMAG) != 0) {
        throw std::runtime_error(path + " is no ELF program");
    }
    return image[EI_CLASS] == ELFCLASS64 ? read_elf<Elf64_Ehdr, Elf64_Phdr>(image)
                                         : read_elf<Elf32_Ehdr, Elf32_Phdr>(image);
}

} // namespace

std::uint16_t kalmiro_machine() { return elf_program(kalmiro_under_test()).machine; }

std::optional<std::string> why_the_process_is_not_kalmiro()
{
    if (kalmiro_launcher().empty()) {
        return std::nullopt;
    }
    return "kalmiro runs under " + kalmiro_launcher().front() + ", whose process it is";
}

std::optional<std::string> why_the_address_space_cannot_be_limited()
{
    if (under_address_sanitizer) {
        return "AddressSanitizer cannot start under a limit on the address space";
    }
    if (const auto reason = why_the_process_is_not_kalmiro()) {
        return *reason + ": the limit would fall on it";
    }
    return std::nullopt;
}

std::optional<std::string> why_nothing_can_be_preloaded()
{
    if (under_address_sanitizer) {
        return "AddressSanitizer's runtime must be the first library loaded";
    }
    if (const auto reason = why_the_process_is_not_kalmiro()) {
        return *reason + ", which would load the library itself";
    }
    const ElfProgram kalmiro = elf_program(kalmiro_under_test());
    if (!kalmiro.dynamically_linked) {
        return kalmiro_under_test() + " is linked statically";
    }
    if (kalmiro.machine != elf_program("/proc/self/exe").machine) {
        return kalmiro_under_test() + " is built for another machine than the tests";
    }
    return std::nullopt;
}

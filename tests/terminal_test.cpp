// kalmiro on a pseudo-terminal, answered the way a person answers: each answer is typed
// only once its prompt is on the screen, so a prompt or message left in a buffer while the
// program waits makes the test fail.

#include "expected_output.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds limit{20};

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

class Terminal {
  public:
    Terminal()
    {
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::execl(KALMIRO_EXE, KALMIRO_EXE, nullptr);
            ::_exit(127);
        }
    }
    ~Terminal()
    {
        if (master_ >= 0) {
            ::close(master_);
        }
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    Terminal(Terminal&&) = delete;
    Terminal& operator=(Terminal&&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0 && master_ >= 0; }
    [[nodiscard]] const std::string& screen() const { return screen_; }

    // Reads the screen until it holds at least as much as expected; true if it then
    // matches.
    bool shows(const std::string& expected)
    {
        const auto deadline = Clock::now() + limit;
        while (screen_.size() < expected.size() && read_some(deadline)) {
        }
        return screen_ == expected;
    }

    // Typing changes what the terminal holds, not this object.
    void type(std::string_view keys) // NOLINT(readability-make-member-function-const)
    {
        while (!keys.empty()) {
            const ssize_t written = ::write(master_, keys.data(), keys.size());
            if (written < 0 && errno != EINTR) {
                return;
            }
            keys.remove_prefix(written > 0 ? static_cast<std::size_t>(written) : 0);
        }
    }

    // Waits for the program to end; its exit status, or -1 when it did not end by itself.
    int exit_status()
    {
        const auto deadline = Clock::now() + limit;
        while (read_some(deadline)) {
        }
        int status = 0;
        while (Clock::now() < deadline) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(1000);
        }
        return -1;
    }

  private:
    // False once the program has closed the terminal or time is up.
    bool read_some(Clock::time_point deadline)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            return errno == EINTR;
        }
        std::array<char, 4096> buffer{};
        const ssize_t got = ::read(master_, buffer.data(), buffer.size());
        if (got <= 0) {
            return false; // EIO: the program has ended and closed its side
        }
        screen_.append(buffer.data(), static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;
    std::string screen_;
};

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

    Terminal terminal;
    ASSERT_TRUE(terminal.started());
    std::string screen;
    for (const Step& step : steps) {
        screen += as_on_screen(step.shown);
        ASSERT_TRUE(terminal.shows(screen)) << "before typing \"" << step.typed << '"';
        terminal.type(step.typed + "\r"); // the ENTER key
        screen += step.typed + "\r\n";    // its echo
    }
    EXPECT_EQ(terminal.exit_status(), 0);
    EXPECT_EQ(terminal.screen(), screen);
}

} // namespace

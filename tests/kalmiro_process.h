#ifndef KALMIRO_TESTS_KALMIRO_PROCESS_H
#define KALMIRO_TESTS_KALMIRO_PROCESS_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

// Long enough for a slow sanitizer or valgrind build on a machine several times slower than
// a developer's and fully busy; a hang still fails well within CTest's limit.
inline constexpr std::chrono::milliseconds default_limit{20000};

// The limit for a run that reads a large input: the usual one, and a second more for each
// MiB it reads. A debug build with libc++, the slowest reader, takes about 40 ms a MiB on
// an idle machine, so even a machine thirty times slower, or that busy, ends in time.
std::chrono::milliseconds limit_for_input(std::size_t bytes);

struct RunResult {
    std::string out;
    std::string err;
    int exit_status = -1; // set when the program exited by itself
    int signal = 0;       // set when a signal ended it
    bool timed_out = false;
    std::string waited_for = {}; // when it timed out: what the helper waited for, how long
};

// Passes when the run ended by itself; otherwise says what was awaited and for how long.
testing::AssertionResult ended_in_time(const RunResult& run);

// Where the program's standard input comes from.
enum class Input : std::uint8_t {
    pipe,                  // the helper's pipe, written by send() and close_input_after()
    held_open,             // a pipe whose writing end the program itself holds: it never ends
    held_open_nonblocking, // the same, but a read that finds nothing waiting fails at once
    file, // a file: every read takes as much as asked, so reads come in the same sizes each run
    given_file, // the file of Launch::given_file, whose offset the program shares with the test
    closed,
    directory,
};

// Where the program's standard output goes.
enum class Output : std::uint8_t {
    pipe, // the helper's pipe, read into the result
    file, // a regular file of at most Launch::file_size_limit bytes, read into the result
    full_device,
    closed,
    reader_gone, // a pipe that nobody reads any more
};

// How the program is started; by default with the helper's pipes and the test's own limits.
struct Launch {
    std::vector<std::string> args = {};
    Input input = Input::pipe;
    std::string waiting_input = {}; // what a held-open or file input holds from the start
    int given_file = -1;            // the descriptor that Input::given_file gives the program
    Output output = Output::pipe;
    bool sigpipe_ignored = false;
    // For Output::file: the largest file the program may write, as a quota limits it; a
    // write past it fails with EFBIG.
    rlim_t file_size_limit = RLIM_INFINITY;
    // A lower limit on the address space, set as the soft limit; the hard one stays.
    std::optional<rlim_t> address_space = std::nullopt;
    std::string preload = {}; // a library for LD_PRELOAD, loaded into the program alone
    // Further variables of the program's environment, each NAME=VALUE.
    std::vector<std::string> environment = {};
    // Standard error into standard output, as `kalmiro >log 2>&1` puts it: the output holds both,
    // in the order they were written.
    bool error_with_output = false;
    // Standard input and output on a pseudo-terminal, as when a person runs the program:
    // send() types, and the output is the screen, with the terminal's echo of what was typed.
    bool on_terminal = false;
};

// A file descriptor that is closed when its owner goes, however it goes: a constructor that
// throws half-way closes what it had opened.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            fd_ = other.release();
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool is_open() const { return fd_ >= 0; }
    void close();

  private:
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    int fd_ = -1;
};

// A regular file that the test shares with a program: it holds the given bytes from the
// offset starts_at on (before them, a hole that takes no space) and is open there. A program
// given it shares its offset, so rest() reads what the program left for the next reader.
class SharedFile {
  public:
    explicit SharedFile(std::string_view bytes, off_t starts_at = 0);
    [[nodiscard]] int get() const { return fd_.get(); }
    // What is left from the shared offset to the end; the offset ends at the end.
    std::string rest();
    // Everything from the start, whatever the offset.
    [[nodiscard]] std::string whole() const;

  private:
    Descriptor fd_;
};

// The whole of a file; a file that cannot be read fails the test, naming it.
std::string file_contents(const std::string& path);

// The kalmiro under test, running with its standard input, output and error on pipes. Input is
// written while output is read, so neither side can block the other however much flows.
class KalmiroProcess {
  public:
    explicit KalmiroProcess(const Launch& launch = {});
    ~KalmiroProcess();
    KalmiroProcess(const KalmiroProcess&) = delete;
    KalmiroProcess& operator=(const KalmiroProcess&) = delete;
    KalmiroProcess(KalmiroProcess&&) = delete;
    KalmiroProcess& operator=(KalmiroProcess&&) = delete;

    // Queues bytes for standard input and writes them all; false if time ran out first.
    bool send(std::string_view bytes, std::chrono::milliseconds limit = default_limit);
    // Queues the last bytes of standard input, which ends once they are written.
    void close_input_after(std::string_view bytes = {});
    // Stops reading standard output, as a reader that has gone does.
    void stop_reading();
    // Reads output until standard output holds text; false on time-out or end of output.
    bool wait_for_output(std::string_view text, std::chrono::milliseconds limit = default_limit);
    // True while the program has not ended.
    bool running();
    // Reads all output and waits for the program to end, leaving standard input as it is;
    // when time runs out the program is killed and the result says so.
    RunResult finish(std::chrono::milliseconds limit = default_limit);

    [[nodiscard]] const std::string& out() const { return result_.out; }
    [[nodiscard]] pid_t pid() const { return pid_; }

  private:
    using Clock = std::chrono::steady_clock;
    bool pump_until(const std::function<bool()>& done, Clock::time_point deadline);
    void take_status(int status);
    void kill_and_reap();

    pid_t pid_ = -1;
    Descriptor in_fd_;
    Descriptor out_fd_;
    Descriptor err_fd_;
    std::optional<SharedFile> out_file_; // for Output::file
    bool close_in_when_sent_ = false;
    // What is queued for standard input; the bytes before sent_ have been written.
    [[nodiscard]] std::string_view unsent() const
    {
        return std::string_view(pending_).substr(sent_);
    }
    std::string pending_;
    std::size_t sent_ = 0;
    RunResult result_;
    bool reaped_ = false;
};

// Runs kalmiro to its end with the given standard input, then end of input.
RunResult run_kalmiro(std::string_view input, const Launch& launch = {},
                      std::chrono::milliseconds limit = default_limit);

#endif

#ifndef KALMIRO_TESTS_KALMIRO_PROCESS_H
#define KALMIRO_TESTS_KALMIRO_PROCESS_H

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Long enough for a slow sanitizer or valgrind build; a hang still fails well within CTest's limit.
inline constexpr std::chrono::milliseconds default_limit{20000};

struct RunResult {
    std::string out;
    std::string err;
    int exit_status = -1; // set when the program exited by itself
    int signal = 0;       // set when a signal ended it
    bool timed_out = false;
};

// The built kalmiro, running with its standard input, output and error on pipes. Input is
// written while output is read, so neither side can block the other however much flows.
class KalmiroProcess {
  public:
    explicit KalmiroProcess(const std::vector<std::string>& args = {});
    ~KalmiroProcess();
    KalmiroProcess(const KalmiroProcess&) = delete;
    KalmiroProcess& operator=(const KalmiroProcess&) = delete;
    KalmiroProcess(KalmiroProcess&&) = delete;
    KalmiroProcess& operator=(KalmiroProcess&&) = delete;

    // Queues bytes for standard input and writes them all; false if time ran out first.
    bool send(std::string_view bytes, std::chrono::milliseconds limit = default_limit);
    // Queues the last bytes of standard input, which ends once they are written.
    void close_input_after(std::string_view bytes = {});
    // Reads output until standard output holds text; false on time-out or end of output.
    bool wait_for_output(std::string_view text, std::chrono::milliseconds limit = default_limit);
    // True while the program has not ended.
    bool running();
    // Reads all output and waits for the program to end, leaving standard input as it is;
    // when time runs out the program is killed and the result says so.
    RunResult finish(std::chrono::milliseconds limit = default_limit);

    [[nodiscard]] const std::string& out() const { return result_.out; }

  private:
    using Clock = std::chrono::steady_clock;
    bool pump_until(const std::function<bool()>& done, Clock::time_point deadline);
    void take_status(int status);
    void kill_and_reap();

    pid_t pid_ = -1;
    int in_fd_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    bool close_in_when_sent_ = false;
    std::string pending_;
    RunResult result_;
    bool reaped_ = false;
};

// Runs kalmiro to its end with the given standard input, then end of input.
RunResult run_kalmiro(std::string_view input, const std::vector<std::string>& args = {},
                      std::chrono::milliseconds limit = default_limit);

#endif

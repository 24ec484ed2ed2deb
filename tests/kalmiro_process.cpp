#include "kalmiro_process.h"

#include "kalmiro_under_test.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

std::system_error os_error(const char* what) { return {errno, std::generic_category(), what}; }

struct Pipe {
    Descriptor read;
    Descriptor write;
};

Pipe make_pipe()
{
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw os_error("pipe2");
    }
    return {Descriptor(fds[0]), Descriptor(fds[1])};
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(written > 0 ? static_cast<std::size_t>(written) : 0);
    }
    return true;
}

// The descriptor that becomes the program's standard input, or -1 where it stays as it is
// (the helper's pipe, or closed later); false when it cannot be made. A file input is the
// open file `file`.
bool open_input(const Launch& launch, int file, int& input)
{
    switch (launch.input) {
    case Input::held_open:
    case Input::held_open_nonblocking: {
        // Both ends stay open in the program, so its input never ends. What waits must fit
        // in the pipe, or this write would wait for ever.
        std::array<int, 2> fds{};
        if (::pipe(fds.data()) != 0 || !write_all(fds[1], launch.waiting_input)) {
            return false;
        }
        input = fds[0];
        return launch.input == Input::held_open || ::fcntl(input, F_SETFL, O_NONBLOCK) == 0;
    }
    case Input::file:
    case Input::given_file:
        input = file;
        return input >= 0;
    case Input::directory:
        input = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return input >= 0;
    case Input::pipe:
    case Input::closed:
        break;
    }
    return true;
}

// A pseudo-terminal whose two ends close on exec: the helper keeps the master, the program
// gets the other end as its standard input and output.
struct Terminal {
    Descriptor master;
    Descriptor other_end;
};

Terminal make_terminal()
{
    int master = -1;
    int other_end = -1;
    if (::openpty(&master, &other_end, nullptr, nullptr, nullptr) != 0) {
        throw os_error("openpty");
    }
    Terminal terminal{Descriptor(master), Descriptor(other_end)};
    if (::fcntl(master, F_SETFD, FD_CLOEXEC) != 0 || ::fcntl(other_end, F_SETFD, FD_CLOEXEC) != 0) {
        throw os_error("fcntl");
    }
    return terminal;
}

// In the child: the terminal becomes its controlling terminal and its standard input and
// output, as a login shell would give it.
const char* take_terminal(int other_end)
{
    if (::setsid() < 0) {
        return "setsid";
    }
    if (::ioctl(other_end, TIOCSCTTY, 0) != 0) {
        return "ioctl(TIOCSCTTY)";
    }
    if (::dup2(other_end, STDIN_FILENO) < 0 || ::dup2(other_end, STDOUT_FILENO) < 0) {
        return "dup2 of the terminal";
    }
    return nullptr;
}

// The descriptor that becomes the program's standard output, or -1 where it stays as it is.
bool open_output(const Launch& launch, int& output)
{
    switch (launch.output) {
    case Output::full_device:
        output = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        return output >= 0;
    case Output::reader_gone: {
        std::array<int, 2> fds{};
        if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
            return false;
        }
        ::close(fds[0]);
        output = fds[1];
        return true;
    }
    case Output::pipe:
    case Output::file: // the helper's file, given as it is made
    case Output::closed:
        break;
    }
    return true;
}

// In the child, before the program starts: puts its standard input and output where the
// launch asks and sets what it asks for. Every new descriptor is made while 0, 1 and 2 are
// still open, so none of them can land on a standard one that is closed afterwards. Returns
// the step that failed, with errno telling why, or nothing.
const char* prepare_child(const Launch& launch, int file, int output_file)
{
    if (launch.sigpipe_ignored && std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
        return "ignoring SIGPIPE";
    }
    int input = -1;
    int output = output_file;
    if (!open_input(launch, file, input)) {
        return "making its standard input";
    }
    if (!open_output(launch, output)) {
        return "making its standard output";
    }
    if ((input >= 0 && ::dup2(input, STDIN_FILENO) < 0) ||
        (output >= 0 && ::dup2(output, STDOUT_FILENO) < 0)) {
        return "dup2";
    }
    if (launch.error_with_output && ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
        return "dup2 of standard output onto standard error";
    }
    if (launch.input == Input::closed) {
        ::close(STDIN_FILENO);
    }
    if (launch.output == Output::closed) {
        ::close(STDOUT_FILENO);
    }
    if (launch.file_size_limit != RLIM_INFINITY) {
        // A write past the limit then fails instead of ending the program by a signal.
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
            return "ignoring SIGXFSZ";
        }
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return "getrlimit(RLIMIT_FSIZE)";
        }
        limit.rlim_cur = launch.file_size_limit;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return "setrlimit(RLIMIT_FSIZE)";
        }
    }
    if (launch.address_space) {
        // Only the soft limit: lowering it needs no privilege, and the hard one is the test's.
        rlimit limit{};
        if (::getrlimit(RLIMIT_AS, &limit) != 0) {
            return "getrlimit(RLIMIT_AS)";
        }
        limit.rlim_cur = *launch.address_space;
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            return "setrlimit(RLIMIT_AS)";
        }
    }
    if (!launch.preload.empty() && ::setenv("LD_PRELOAD", launch.preload.c_str(), 1) != 0) {
        return "setenv(LD_PRELOAD)";
    }
    for (const std::string& variable : launch.environment) {
        const std::size_t equals = variable.find('=');
        if (equals == std::string::npos) {
            errno = EINVAL;
            return "setenv of a variable without a value";
        }
        if (::setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1) != 0) {
            return "setenv";
        }
    }
    return nullptr;
}

// What a child that cannot start the program tells the helper, through a pipe that its exec
// closes: the step that failed and its errno.
struct StartFailure {
    std::array<char, 64> step{};
    int error = 0;
};

[[noreturn]] void report_start_failure(int report, const char* step)
{
    StartFailure failure;
    failure.error = errno;
    std::strncpy(failure.step.data(), step, failure.step.size() - 1);
    // A report that cannot be written leaves the helper with the status alone; a cast to void
    // would not quiet a fortified write's warning.
    const ssize_t written = ::write(report, &failure, sizeof failure);
    static_cast<void>(written);
    ::_exit(126);
}

int poll_timeout(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

void Descriptor::close()
{
    if (fd_ >= 0) {
        ::close(release());
    }
}

KalmiroProcess::KalmiroProcess(const Launch& launch)
{
    // A write to a program that has already ended must fail, not kill the test.
    if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
        throw os_error("signal");
    }

    Pipe in = make_pipe();
    Pipe out = make_pipe();
    Pipe err = make_pipe();

    // The launcher's words, kalmiro, then its arguments.
    std::vector<std::string> words = kalmiro_launcher();
    words.push_back(kalmiro_under_test());
    words.insert(words.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    // A file input is made here, as a test makes one it gives, and the program shares it.
    std::optional<SharedFile> own_file;
    if (launch.input == Input::file) {
        own_file.emplace(launch.waiting_input);
    }
    const int file = own_file ? own_file->get() : launch.given_file;
    if (launch.output == Output::file) {
        out_file_.emplace("");
    }
    Terminal terminal;
    if (launch.on_terminal) {
        terminal = make_terminal();
    }
    Pipe report = make_pipe();
    pid_ = ::fork();
    if (pid_ < 0) {
        throw os_error("fork");
    }
    if (pid_ == 0) {
        static_cast<void>(std::signal(SIGPIPE, SIG_DFL));
        if (::dup2(in.read.get(), STDIN_FILENO) < 0 || ::dup2(out.write.get(), STDOUT_FILENO) < 0 ||
            ::dup2(err.write.get(), STDERR_FILENO) < 0) {
            report_start_failure(report.write.get(), "dup2 of the helper's pipes");
        }
        if (launch.on_terminal) {
            if (const char* failed = take_terminal(terminal.other_end.get())) {
                report_start_failure(report.write.get(), failed);
            }
        }
        if (const char* failed = prepare_child(launch, file, out_file_ ? out_file_->get() : -1)) {
            report_start_failure(report.write.get(), failed);
        }
        // A launcher is looked for on the PATH, as a shell would; kalmiro is a path.
        ::execvp(argv[0], argv.data());
        report_start_failure(report.write.get(), "execvp");
    }
    report.write.close();
    StartFailure failure;
    ssize_t got = 0;
    do {
        got = ::read(report.read.get(), &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        kill_and_reap();
        failure.step.back() = '\0';
        throw std::system_error(failure.error, std::generic_category(),
                                std::string("starting kalmiro: ") + failure.step.data());
    }
    if (launch.on_terminal) {
        // Typing and the screen are the master's two directions.
        out_fd_ = std::move(terminal.master);
        in_fd_ = Descriptor(::fcntl(out_fd_.get(), F_DUPFD_CLOEXEC, 0));
        if (!in_fd_.is_open()) {
            const std::system_error error = os_error("fcntl(F_DUPFD_CLOEXEC)");
            kill_and_reap();
            throw error;
        }
    } else {
        in_fd_ = std::move(in.write);
        out_fd_ = std::move(out.read);
    }
    err_fd_ = std::move(err.read);
    ::fcntl(in_fd_.get(), F_SETFL, O_NONBLOCK);
}

KalmiroProcess::~KalmiroProcess()
{
    in_fd_.close();
    out_fd_.close();
    err_fd_.close();
    if (!reaped_) {
        kill_and_reap();
    }
}

bool KalmiroProcess::pump_until(const std::function<bool()>& done, Clock::time_point deadline)
{
    while (!done()) {
        if (close_in_when_sent_ && unsent().empty()) {
            in_fd_.close();
        }
        std::array<pollfd, 3> fds{};
        nfds_t count = 0;
        if (in_fd_.is_open() && !unsent().empty()) {
            fds[count++] = {in_fd_.get(), POLLOUT, 0};
        }
        if (out_fd_.is_open()) {
            fds[count++] = {out_fd_.get(), POLLIN, 0};
        }
        if (err_fd_.is_open()) {
            fds[count++] = {err_fd_.get(), POLLIN, 0};
        }
        if (count == 0) {
            return done();
        }
        const int ready = ::poll(fds.data(), count, poll_timeout(deadline));
        if (ready < 0 && errno != EINTR) {
            throw os_error("poll");
        }
        if (ready == 0) {
            return false;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == in_fd_.get()) {
                const ssize_t written = ::write(in_fd_.get(), unsent().data(), unsent().size());
                if (written >= 0) {
                    sent_ += static_cast<std::size_t>(written);
                } else if (errno != EAGAIN && errno != EINTR) {
                    // The program no longer reads: what it did not take is lost, as at a pipe.
                    sent_ = pending_.size();
                    in_fd_.close();
                }
                continue;
            }
            std::array<char, 65536> buffer{};
            const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            const bool is_out = fds[i].fd == out_fd_.get();
            if (got <= 0) {
                (is_out ? out_fd_ : err_fd_).close();
                continue;
            }
            (is_out ? result_.out : result_.err)
                .append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
    return true;
}

bool KalmiroProcess::send(std::string_view bytes, std::chrono::milliseconds limit)
{
    pending_.append(bytes);
    return pump_until([this] { return unsent().empty() || !in_fd_.is_open(); },
                      Clock::now() + limit);
}

void KalmiroProcess::close_input_after(std::string_view bytes)
{
    pending_.append(bytes);
    close_in_when_sent_ = true;
    if (unsent().empty()) {
        in_fd_.close();
    }
}

void KalmiroProcess::stop_reading() { out_fd_.close(); }

bool KalmiroProcess::wait_for_output(std::string_view text, std::chrono::milliseconds limit)
{
    return pump_until([&] { return result_.out.find(text) != std::string::npos; },
                      Clock::now() + limit);
}

bool KalmiroProcess::running()
{
    if (reaped_) {
        return false;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        take_status(status);
    }
    return !reaped_;
}

RunResult KalmiroProcess::finish(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    const bool drained =
        pump_until([this] { return !out_fd_.is_open() && !err_fd_.is_open(); }, deadline);
    while (drained && running() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (running()) {
        result_.timed_out = true;
        result_.waited_for =
            std::string(drained ? "kalmiro to end" : "kalmiro to close its output") + ", for " +
            std::to_string(limit.count()) + " ms, after " + std::to_string(sent_) +
            " bytes of input";
        kill_and_reap();
    }
    if (out_file_) {
        result_.out = out_file_->whole();
    }
    return result_;
}

void KalmiroProcess::take_status(int status)
{
    reaped_ = true;
    if (WIFEXITED(status)) {
        result_.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result_.signal = WTERMSIG(status);
    }
}

void KalmiroProcess::kill_and_reap()
{
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

std::chrono::milliseconds limit_for_input(std::size_t bytes)
{
    constexpr std::size_t mebibyte = std::size_t{1024} * 1024;
    return default_limit + std::chrono::seconds(bytes / mebibyte);
}

testing::AssertionResult ended_in_time(const RunResult& run)
{
    if (!run.timed_out) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "did not end in time: waited for " << run.waited_for;
}

SharedFile::SharedFile(std::string_view bytes, off_t starts_at)
    : fd_(::memfd_create("kalmiro-file", MFD_CLOEXEC))
{
    if (!fd_.is_open()) {
        throw os_error("memfd_create");
    }
    if (::lseek(fd_.get(), starts_at, SEEK_SET) != starts_at) {
        throw os_error("lseek");
    }
    if (!write_all(fd_.get(), bytes)) {
        throw os_error("write");
    }
    if (::lseek(fd_.get(), starts_at, SEEK_SET) != starts_at) {
        throw os_error("lseek");
    }
}

namespace {

// Reads what is left of a descriptor: from its offset, or from the given one.
std::string read_to_end(int fd, std::optional<off_t> from = std::nullopt)
{
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = from ? ::pread(fd, buffer.data(), buffer.size(),
                                           *from + static_cast<off_t>(bytes.size()))
                                 : ::read(fd, buffer.data(), buffer.size());
        if (got == 0) {
            return bytes;
        }
        if (got < 0 && errno != EINTR) {
            throw os_error("read");
        }
        bytes.append(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    }
}

} // namespace

std::string SharedFile::rest() { return read_to_end(fd_.get()); }

std::string SharedFile::whole() const { return read_to_end(fd_.get(), 0); }

std::string file_contents(const std::string& path)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.is_open()) {
        throw std::system_error(errno, std::generic_category(), "opening " + path);
    }
    return read_to_end(file.get());
}

RunResult run_kalmiro(std::string_view input, const Launch& launch, std::chrono::milliseconds limit)
{
    KalmiroProcess kalmiro(launch);
    kalmiro.close_input_after(input);
    return kalmiro.finish(limit);
}

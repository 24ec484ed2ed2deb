// The helper that starts kalmiro for the other tests: when it cannot start the program, it
// leaves no descriptor open behind it, however far it got.

#include "kalmiro_process.h"
#include "sanitizers.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace {

// The descriptors this process has open, but the one that reads the list.
int open_descriptors()
{
    DIR* const listing = ::opendir("/proc/self/fd");
    if (listing == nullptr) {
        return -1;
    }
    int count = 0;
    while (const dirent* entry = ::readdir(listing)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    ::closedir(listing);
    return count - 1;
}

TEST(StartingKalmiro, LeavesNoDescriptorOpenWhenAPipeCannotBeMade)
{
    if (under_address_sanitizer) {
        // UndefinedBehaviorSanitizer checks the exception's type through a pipe of its own,
        // which the limit refuses, and takes the refusal for a broken object.
        GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own";
    }
    rlimit usual{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &usual), 0);
    const int before = open_descriptors();
    ASSERT_GT(before, 0);
    // A new descriptor takes the lowest free number, and the limit is on that number.
    const int lowest_free = ::dup(STDIN_FILENO);
    ASSERT_GE(lowest_free, 0);
    ::close(lowest_free);
    // Room for no new descriptor up to room for seven: the helper's four pipes need eight,
    // so each limit stops it at another pipe, or half-way through one.
    for (rlim_t room = 0; room < 8; ++room) {
        SCOPED_TRACE(testing::Message() << "room for " << room << " new descriptors");
        const rlimit tight{static_cast<rlim_t>(lowest_free) + room, usual.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        EXPECT_THROW(KalmiroProcess{}, std::system_error);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &usual), 0);
        EXPECT_EQ(open_descriptors(), before);
    }
}

// A child that cannot start the program as the test asked says which step failed and why,
// instead of a bare status the test would take for the program's own.
TEST(StartingKalmiro, SaysWhichStepFailedAndWhy)
{
    Launch launch;
    launch.input = Input::given_file;
    launch.given_file = 1000; // open in no process
    try {
        const KalmiroProcess kalmiro(launch);
        ADD_FAILURE() << "the program was started on a descriptor that is not open";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::bad_file_descriptor);
        EXPECT_EQ(std::string(error.what()).rfind("starting kalmiro: dup2", 0), 0U) << error.what();
    }
}

} // namespace

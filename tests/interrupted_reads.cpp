// Loaded into kalmiro by LD_PRELOAD for one test: SIGUSR1 gets a handler installed without
// SA_RESTART, as a program that handles signals might have, so a read that the signal
// interrupts fails with EINTR instead of going on by itself.

#include <csignal>

namespace {

void do_nothing(int /*signal*/) {}

[[gnu::constructor]] void let_sigusr1_interrupt_reads()
{
    struct sigaction action = {};
    action.sa_handler = do_nothing;
    static_cast<void>(sigaction(SIGUSR1, &action, nullptr));
}

} // namespace

#ifndef KALMIRO_TESTS_KALMIRO_UNDER_TEST_H
#define KALMIRO_TESTS_KALMIRO_UNDER_TEST_H

// Which kalmiro the end-to-end tests start, how, and what that kalmiro lets a test do here.
// Before any test, a test program whose kalmiro cannot run here ends: with 77, which CTest
// counts as a skip, or with a failure where every tool is needed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The kalmiro that the end-to-end tests start: the shipped build that KALMIRO_SHIPPED_BUILD
// names by its label, as the table written when this build was configured gives it; else the
// path in KALMIRO_UNDER_TEST; else the one this build made.
const std::string& kalmiro_under_test();
// The command put before it, such as an emulator for another architecture: the shipped
// build's, or else KALMIRO_LAUNCHER split at its spaces, or nothing.
const std::vector<std::string>& kalmiro_launcher();
// The machine that the kalmiro under test is built for, as its ELF header names it (EM_X86_64,
// EM_AARCH64, ...); a kalmiro that is no ELF program fails the test that asks.
std::uint16_t kalmiro_machine();
// Whether every tool and setting that a test needs must be here, as in CI
// (KALMIRO_CHECKS_NEED_EVERY_TOOL=1): a test then fails where it would skip for want of one.
bool every_tool_is_needed();
// Why a test cannot load a library of its own into the kalmiro under test, or nothing when it
// can: the library is built for this machine and loaded by the dynamic loader of kalmiro's
// own process.
std::optional<std::string> why_nothing_can_be_preloaded();
// Why the kernel's view of the started process is not kalmiro's own (its limits, its count of
// reads), or nothing when it is: under a launcher, the process is the launcher's.
std::optional<std::string> why_the_process_is_not_kalmiro();
// Why a test cannot limit the address space of the kalmiro under test, or nothing when it can.
std::optional<std::string> why_the_address_space_cannot_be_limited();

#endif

# Cross-builds for arm64 (64-bit ARM Linux) with Debian's g++-aarch64-linux-gnu. What is built
# runs on an arm64 machine, or here under qemu-user: qemu-aarch64 -L /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(kalmiro_cross_target aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

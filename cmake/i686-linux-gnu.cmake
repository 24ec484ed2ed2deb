# Cross-builds for i386 (32-bit x86 Linux) with Debian's g++-i686-linux-gnu. What is built runs
# on an i386 or amd64 machine, or here under qemu-user: qemu-i386 -L /usr/i686-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(kalmiro_cross_target i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

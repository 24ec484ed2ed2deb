# What the cross-building toolchains share: Debian's cross g++ for the target named by
# kalmiro_cross_target (a GNU triplet such as aarch64-linux-gnu), and that target's libraries
# and headers where Debian installs them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${kalmiro_cross_target}-gcc)
set(CMAKE_CXX_COMPILER ${kalmiro_cross_target}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${kalmiro_cross_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

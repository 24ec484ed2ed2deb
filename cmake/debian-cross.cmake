# The toolchain of the presets that cross-build: Debian's cross g++ for the target that the
# preset names by its GNU triplet in KALMIRO_CROSS_TARGET (such as aarch64-linux-gnu), and that
# target's libraries and headers where Debian installs them.
if(NOT KALMIRO_CROSS_TARGET MATCHES "^([^-]+)-")
    message(FATAL_ERROR "KALMIRO_CROSS_TARGET must name a GNU triplet, such as aarch64-linux-gnu")
endif()
# The projects that CMake builds to try the compiler read this file again, with this target.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KALMIRO_CROSS_TARGET)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_MATCH_1})
set(CMAKE_C_COMPILER ${KALMIRO_CROSS_TARGET}-gcc)
set(CMAKE_CXX_COMPILER ${KALMIRO_CROSS_TARGET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${KALMIRO_CROSS_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A build whose own programs run on this machine, such as its tests, loads them with the
# target's loader and libraries from the cross toolchain: this machine need have no others of
# that architecture. The shipped builds keep the loader that the target's own systems have.
set(KALMIRO_CROSS_RUN_HERE OFF CACHE BOOL "Run this build's programs here with the cross toolchain's loader")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KALMIRO_CROSS_RUN_HERE)
if(KALMIRO_CROSS_RUN_HERE)
    file(GLOB kalmiro_cross_loader /usr/${KALMIRO_CROSS_TARGET}/lib/ld-linux*.so.*)
    if(NOT kalmiro_cross_loader)
        message(FATAL_ERROR "no loader of ${KALMIRO_CROSS_TARGET} in /usr/${KALMIRO_CROSS_TARGET}/lib: "
                            "install g++-${KALMIRO_CROSS_TARGET}")
    endif()
    # An RPATH, not a RUNPATH: the libraries that the C++ runtime needs in turn, such as
    # libm, are looked for there too.
    add_link_options(LINKER:--dynamic-linker=${kalmiro_cross_loader}
                     LINKER:-rpath=/usr/${KALMIRO_CROSS_TARGET}/lib LINKER:--disable-new-dtags)
endif()

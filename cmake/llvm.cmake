# The toolchain of the presets that build with clang++: one LLVM version for the compiler,
# clang-tidy and clang-format, chosen by cmake/llvm-version, the rule that CI follows too
# (KALMIRO_LLVM_VERSION, as a cache variable or in the environment, chooses another).

set(KALMIRO_LLVM_VERSION "$ENV{KALMIRO_LLVM_VERSION}"
    CACHE STRING "The LLVM version of clang++ and clang-tidy; empty: the one cmake/llvm-version chooses")
if(NOT KALMIRO_LLVM_VERSION)
    execute_process(
        COMMAND "${CMAKE_CURRENT_LIST_DIR}/llvm-version"
        OUTPUT_VARIABLE chosen
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(KALMIRO_LLVM_VERSION ${chosen} CACHE STRING "" FORCE)
endif()

find_program(kalmiro_clang clang++-${KALMIRO_LLVM_VERSION} NO_CACHE)
if(NOT kalmiro_clang)
    message(FATAL_ERROR "clang++-${KALMIRO_LLVM_VERSION} is not installed: install clang-${KALMIRO_LLVM_VERSION}")
endif()
set(CMAKE_CXX_COMPILER clang++-${KALMIRO_LLVM_VERSION})
set(CMAKE_C_COMPILER clang-${KALMIRO_LLVM_VERSION})
if(KALMIRO_CLANG_TIDY)
    set(CMAKE_CXX_CLANG_TIDY clang-tidy-${KALMIRO_LLVM_VERSION})
endif()

# The LLVM version of the clang++ builds, clang-tidy and clang-format, decided here once for
# the toolchain (cmake/llvm.cmake) and the lint checks alike: KALMIRO_LLVM_VERSION as a cache
# variable, else from the environment, else the rule of cmake/llvm-version, which CI follows
# too: the first listed version that is installed. Where none is, the first one the project
# has checked stands, so that what is missing is named by its real name.
include_guard(GLOBAL)

set(KALMIRO_LLVM_VERSION "$ENV{KALMIRO_LLVM_VERSION}"
    CACHE STRING "The LLVM version of clang++, clang-tidy and clang-format; empty: the one cmake/llvm-version chooses")
if(NOT KALMIRO_LLVM_VERSION)
    execute_process(
        COMMAND "${CMAKE_CURRENT_LIST_DIR}/llvm-version"
        OUTPUT_VARIABLE kalmiro_chosen_llvm
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE kalmiro_llvm_rule)
    if(NOT kalmiro_llvm_rule EQUAL 0)
        file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/llvm-versions" kalmiro_checked_llvms REGEX "^[0-9]+$")
        list(GET kalmiro_checked_llvms 0 kalmiro_chosen_llvm)
        message(STATUS "No clang++ of the versions in cmake/llvm-versions is installed: "
                       "LLVM ${kalmiro_chosen_llvm} stands")
    endif()
    set(KALMIRO_LLVM_VERSION ${kalmiro_chosen_llvm} CACHE STRING "" FORCE)
endif()

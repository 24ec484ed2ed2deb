# The toolchain of the presets that build with clang++: one LLVM version for the compiler,
# clang-tidy and, through CI, clang-format. KALMIRO_LLVM_VERSION chooses it (a cache
# variable or an environment variable of that name); otherwise it is the first version in
# cmake/llvm-versions that this machine has.

set(KALMIRO_LLVM_VERSION "$ENV{KALMIRO_LLVM_VERSION}"
    CACHE STRING "The LLVM version of clang++ and clang-tidy; empty: the first checked one found")
if(NOT KALMIRO_LLVM_VERSION)
    file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/llvm-versions" checked REGEX "^[0-9]+$")
    foreach(version IN LISTS checked)
        find_program(clang_of_version clang++-${version} NO_CACHE)
        if(clang_of_version)
            set(KALMIRO_LLVM_VERSION ${version} CACHE STRING "" FORCE)
            break()
        endif()
    endforeach()
    if(NOT KALMIRO_LLVM_VERSION)
        message(FATAL_ERROR "no clang++ of the versions in ${CMAKE_CURRENT_LIST_DIR}/llvm-versions")
    endif()
endif()

set(CMAKE_CXX_COMPILER clang++-${KALMIRO_LLVM_VERSION})
set(CMAKE_C_COMPILER clang-${KALMIRO_LLVM_VERSION})
if(KALMIRO_CLANG_TIDY)
    set(CMAKE_CXX_CLANG_TIDY clang-tidy-${KALMIRO_LLVM_VERSION})
endif()

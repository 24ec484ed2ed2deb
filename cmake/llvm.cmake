# The toolchain of the presets that build with clang++: clang++ and clang-tidy of the one LLVM
# version that cmake/KalmiroLlvm.cmake decides, the version the lint checks use too.
include(${CMAKE_CURRENT_LIST_DIR}/KalmiroLlvm.cmake)
# The projects that CMake builds to try the compiler read this file again, with this version.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KALMIRO_LLVM_VERSION)

find_program(kalmiro_clang clang++-${KALMIRO_LLVM_VERSION} NO_CACHE)
if(NOT kalmiro_clang)
    message(FATAL_ERROR "clang++-${KALMIRO_LLVM_VERSION} is not installed: install clang-${KALMIRO_LLVM_VERSION}")
endif()
set(CMAKE_CXX_COMPILER clang++-${KALMIRO_LLVM_VERSION})
set(CMAKE_C_COMPILER clang-${KALMIRO_LLVM_VERSION})
if(KALMIRO_CLANG_TIDY)
    set(CMAKE_CXX_CLANG_TIDY clang-tidy-${KALMIRO_LLVM_VERSION})
endif()

# The toolchain of the presets that build with LLVM's libc++ in place of libstdc++: clang++ of
# the project's LLVM version (cmake/llvm.cmake), compiling and linking every C++ target with
# libc++, and in a debug build with libc++'s checks of its own preconditions. Set here, the
# flags reach the programs that CMake builds to try the compiler too, and no preset's own
# flags can drop them.
include(${CMAKE_CURRENT_LIST_DIR}/llvm.cmake)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
add_link_options($<$<LINK_LANGUAGE:CXX>:-stdlib=libc++>)
add_compile_definitions(
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:Debug>>:_LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_DEBUG>)

# Flags that the release build, and so both packages, gives the targets that make up kalmiro.
# Each is added only where the compiler and linker take it, so the same build works on every
# architecture: Debian's own choice per architecture is the model.

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)
check_pie_supported()

# Adds each option that the C++ compiler takes to the targets' compilation.
function(kalmiro_compile_options_if_taken targets)
    foreach(option IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "kalmiro_takes${option}" taken)
        check_cxx_compiler_flag("${option}" ${taken})
        if(${taken})
            foreach(target IN LISTS targets)
                target_compile_options(${target} PRIVATE "${option}")
            endforeach()
        endif()
    endforeach()
endfunction()

# The hardening of Debian's dpkg-buildflags: a position-independent executable, stack
# protection, fortified calls, read-only relocations bound at start, and the architecture's
# control-flow protection (-fcf-protection on x86, branch protection on arm64).
function(kalmiro_harden)
    set(options -fstack-protector-strong -fstack-clash-protection)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
        list(APPEND options -fcf-protection)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
        list(APPEND options -mbranch-protection=standard)
    endif()
    kalmiro_compile_options_if_taken("${ARGN}" ${options})

    check_linker_flag(CXX "LINKER:-z,relro,-z,now" kalmiro_links_relro_now)
    # Fortified calls need the optimiser. A level that the compiler or the builder's flags
    # already set, such as the 3 of Ubuntu's and Fedora's compilers, is kept; where none is
    # set, the level is Debian's 2. The builder's flags are those CMake passes to every
    # compilation of this build type; the probe is made again whenever they change.
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    set(builder_flags "${CMAKE_CXX_FLAGS}")
    if(build_type)
        string(APPEND builder_flags " ${CMAKE_CXX_FLAGS_${build_type}}")
    endif()
    string(SHA1 flags_key "${builder_flags}")
    set(CMAKE_REQUIRED_FLAGS "-O2 ${builder_flags}")
    check_cxx_source_compiles([[
        #ifndef _FORTIFY_SOURCE
        #error no fortify level is set
        #endif
        int main() { return 0; }]] kalmiro_fortify_level_set_${flags_key})
    unset(CMAKE_REQUIRED_FLAGS)
    foreach(target IN LISTS ARGN)
        if(NOT kalmiro_fortify_level_set_${flags_key})
            target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
        endif()
        # Each option where it takes effect: a static library is compiled for the executable it
        # goes into, but never linked by itself.
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
            if(kalmiro_links_relro_now)
                target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
            endif()
        elseif(type STREQUAL "STATIC_LIBRARY")
            target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
        else()
            message(FATAL_ERROR "kalmiro_harden: ${target} is a ${type}, neither a program nor a static library")
        endif()
    endforeach()
endfunction()

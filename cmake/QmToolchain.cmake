# Compiler, linker and cache settings shared by every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# Everything ends up in a shared object.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# lld links the large JUCE binaries several times faster than GNU ld.
find_program(QM_LLD ld.lld)
if(QM_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Intel processors from Skylake on, with the microcode that mends their jump erratum, run a
# jump slowly when it crosses or ends on a 32-byte boundary, and where a hot loop lands moves
# with any change elsewhere. The assembler pads such jumps where it can (binutils 2.34 on), so
# a block's cost does not depend on code placement; elsewhere nothing changes.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag("-Wa,-mbranches-within-32B-boundaries" QM_HAS_BRANCH_ALIGNMENT)
if(QM_HAS_BRANCH_ALIGNMENT)
    add_compile_options(-Wa,-mbranches-within-32B-boundaries)
endif()

# ccache is optional; juce_core uses __DATE__, so the cache needs time_macros sloppiness.
find_program(QM_CCACHE ccache)
if(QM_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime CCACHE_NOHASHDIR=1 ${QM_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

# A sanitizer for the whole build, the framework included: -DQM_SANITIZE=thread (or address,
# undefined), in a build folder of its own. The tests then run under it; the plug-in bundle
# of such a build only loads into a host built the same way.
set(QM_SANITIZE "" CACHE STRING "Build everything with this sanitizer: thread, address or undefined")
if(QM_SANITIZE)
    # Line tables are all a report needs for its stack traces, and compile far faster than -g.
    add_compile_options(-fsanitize=${QM_SANITIZE} -fno-omit-frame-pointer -g1)
    add_link_options(-fsanitize=${QM_SANITIZE})
endif()

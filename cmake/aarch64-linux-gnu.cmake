# Cross-compiles the Linux program for arm64 with Debian's aarch64 GCC,
# against the arm64 packages that scripts/arm64-sysroot unpacks. Pass that
# folder as CMAKE_SYSROOT. Programs built here run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Debian's multiarch folders of the sysroot, and that the linker searches
# them by itself (so they are no run path). Named here, as CMake cannot read
# them from the compiler's link line when the sysroot's path has spaces.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES ${CMAKE_SYSROOT}/lib ${CMAKE_SYSROOT}/usr/lib)

if(NOT CMAKE_SYSROOT)
  message(FATAL_ERROR "Set CMAKE_SYSROOT to the folder scripts/arm64-sysroot made")
endif()

# Libraries, headers and packages from the sysroot alone, so that its
# libfltk.a is linked and never the build machine's; programs (qemu,
# valgrind, the shell) from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(PKG_CONFIG_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/sysroot-pkg-config)

# The libraries that linked ones need in turn are found without being named.
# The flags are words of a command line: quoted, as the path may hold
# spaces, and through -Xlinker, as -Wl, would split it at a comma.
foreach(folder lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Xlinker \"-rpath-link=${CMAKE_SYSROOT}/${folder}\"")
endforeach()

# Build-time tools and the tests run through it; -L makes it load the
# program's libraries from the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${CMAKE_SYSROOT})

# What each target the tree builds for is, told here alone: the rest of the
# build asks for a trait by its name, never for a system. The toolchain
# tells the targets apart; another target is one block more, beside its
# toolchain file.
#
# TARGET_BACKEND            the display the program links unless
#                           QUORINDEL_BACKEND says otherwise (platform/)
# TARGET_SERVICES           the system's services of its test suites and
#                           tools, and of its program but for the next
#                           (platform/)
# TARGET_DISPLAY_SERVICES   the program's own, where its display has others
#                           (a page's); empty where it has not
# TARGET_SITE               the program is a site: a page with its script
#                           and WebAssembly, tried in browsers
# TARGET_RESOURCES          the program carries its icon, version and
#                           manifest as Windows resources
# TARGET_DOWNLOAD           what a user downloads: linux (an archive and a
#                           Debian package), windows (a zip and a setup
#                           program) or web (the site as a zip)
# TARGET_ARCH               the processor in the downloads' names; none for
#                           a site
# TARGET_DEB_ARCH           Debian's name of the processor
# TARGET_HARDENING_COMPILE_FLAGS, TARGET_HARDENING_LINK_FLAGS
#                           what hardens its programs (cmake/Hardening.cmake)
# TARGET_REPRODUCIBLE_LINK_FLAGS
#                           what more its linker needs to give the same bytes
#                           on every build (cmake/Reproducible.cmake)
# TARGET_TESTS_UNDER_WINE   its tests run its programs under the tests' Wine
# TARGET_SUITES_UNDER_NODE  its unit suites run under node, on node's files
# TARGET_E2E_STEPS          its end-to-end steps, tests/e2e/NAME.sh, which
#                           say what its windows have; none without windows
if(EMSCRIPTEN)
  # A browser's page; the test suites run under node.
  set(TARGET_BACKEND web)
  set(TARGET_SERVICES posix)
  set(TARGET_DISPLAY_SERVICES web)
  set(TARGET_SITE ON)
  set(TARGET_RESOURCES OFF)
  set(TARGET_DOWNLOAD web)
  set(TARGET_ARCH "")
  set(TARGET_DEB_ARCH "")
  # WebAssembly's memory holds no code and its calls go through a table the
  # program cannot write; the compiler takes none of the flags for it.
  set(TARGET_HARDENING_COMPILE_FLAGS "")
  set(TARGET_HARDENING_LINK_FLAGS "")
  set(TARGET_REPRODUCIBLE_LINK_FLAGS "")
  set(TARGET_TESTS_UNDER_WINE OFF)
  set(TARGET_SUITES_UNDER_NODE ON)
  set(TARGET_E2E_STEPS "")
elseif(WIN32)
  # Windows on x86-64, built with MinGW-w64.
  set(TARGET_BACKEND win32)
  set(TARGET_SERVICES win32)
  set(TARGET_DISPLAY_SERVICES "")
  set(TARGET_SITE OFF)
  set(TARGET_RESOURCES ON)
  set(TARGET_DOWNLOAD windows)
  set(TARGET_ARCH x86_64)
  set(TARGET_DEB_ARCH amd64)
  # What MinGW-w64 has of Debian's hardening: address space randomisation
  # over 64 bits, no code run from data, and no Terminal Server shims.
  # GetTickCount64 is there from Vista on: the program claims Windows 7
  # (6.1), not XP.
  set(TARGET_HARDENING_COMPILE_FLAGS -fstack-protector-strong -D_FORTIFY_SOURCE=2)
  set(TARGET_HARDENING_LINK_FLAGS -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat -Wl,--tsaware
      -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1
      -Wl,--major-os-version,6 -Wl,--minor-os-version,1)
  # An executable carries no link time.
  set(TARGET_REPRODUCIBLE_LINK_FLAGS -Wl,--no-insert-timestamp)
  set(TARGET_TESTS_UNDER_WINE ON)
  set(TARGET_SUITES_UNDER_NODE OFF)
  set(TARGET_E2E_STEPS windows)
else()
  # Linux on X11, on each processor with its names and its control-flow
  # protection: CET on x86-64, branch target identification and return
  # address signing on arm64.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
    set(TARGET_ARCH x86_64)
    set(TARGET_DEB_ARCH amd64)
    set(control_flow -fcf-protection)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(TARGET_ARCH aarch64)
    set(TARGET_DEB_ARCH arm64)
    set(control_flow -mbranch-protection=standard)
  else()
    message(FATAL_ERROR "No target of this tree for the processor ${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  set(TARGET_BACKEND fltk)
  set(TARGET_SERVICES posix)
  set(TARGET_DISPLAY_SERVICES "")
  set(TARGET_SITE OFF)
  set(TARGET_RESOURCES OFF)
  set(TARGET_DOWNLOAD linux)
  # As Debian's dpkg-buildflags gives it with hardening=+all.
  set(TARGET_HARDENING_COMPILE_FLAGS -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fstack-clash-protection
      ${control_flow})
  set(TARGET_HARDENING_LINK_FLAGS -Wl,-z,relro -Wl,-z,now)
  set(TARGET_REPRODUCIBLE_LINK_FLAGS "")
  set(TARGET_TESTS_UNDER_WINE OFF)
  set(TARGET_SUITES_UNDER_NODE OFF)
  set(TARGET_E2E_STEPS x11)
endif()

# Of the build rather than the target: a build for another machine than
# this one runs its programs here only under an emulator (its toolchain's,
# or the tests' Wine), and takes this machine's tools from NATIVE_BUILD.
set(TARGET_EMULATED ${CMAKE_CROSSCOMPILING})

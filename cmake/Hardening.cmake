# Hardening of every program, as Debian's dpkg-buildflags gives it with
# hardening=+all, and on Windows what MinGW-w64 has of it. The flags go
# before CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS, so that those of the
# command line come last and win (-fno-stack-protector undoes the one here).
# WebAssembly has none of it: its memory holds no code and its calls go
# through a table the program cannot write; the compiler takes none of
# these flags for it.
if(EMSCRIPTEN)
  set(HARDENING_UNIT_FLAGS "")
  return()
endif()
set(hardening_compile -fstack-protector-strong)
# FORTIFY needs the optimiser: without it glibc warns, and warnings fail.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  list(APPEND hardening_compile -D_FORTIFY_SOURCE=2)
endif()

if(WIN32)
  # Address space randomisation over 64 bits, no code run from data, and no
  # Terminal Server shims. GetTickCount64 is there from Vista on: the
  # program claims Windows 7 (6.1), not XP.
  set(hardening_link -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat -Wl,--tsaware
      -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1
      -Wl,--major-os-version,6 -Wl,--minor-os-version,1)
else()
  # Control-flow protection as each processor has it: CET on x86-64, branch
  # target identification and return address signing on arm64.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(control_flow -mbranch-protection=standard)
  else()
    set(control_flow -fcf-protection)
  endif()
  list(APPEND hardening_compile -fstack-clash-protection ${control_flow})
  set(hardening_link -Wl,-z,relro -Wl,-z,now)
endif()

# The compiler's own flags, which it records in every unit it builds, for
# the test that reads them back.
set(HARDENING_UNIT_FLAGS ${hardening_compile})
list(FILTER HARDENING_UNIT_FLAGS EXCLUDE REGEX "^-D")
list(JOIN hardening_compile " " hardening_compile)
list(JOIN hardening_link " " hardening_link)
string(STRIP "${hardening_compile} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
string(STRIP "${hardening_link} ${CMAKE_EXE_LINKER_FLAGS}" CMAKE_EXE_LINKER_FLAGS)

# Hardening of every program, as Debian's dpkg-buildflags gives it with
# hardening=+all, and on Windows what MinGW-w64 has of it. The flags go
# before CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS, so that those of the
# command line come last and win (-fno-stack-protector undoes the one here).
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
  list(APPEND hardening_compile -fstack-clash-protection -fcf-protection)
  set(hardening_link -Wl,-z,relro -Wl,-z,now)
endif()

list(JOIN hardening_compile " " hardening_compile)
list(JOIN hardening_link " " hardening_link)
string(STRIP "${hardening_compile} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
string(STRIP "${hardening_link} ${CMAKE_EXE_LINKER_FLAGS}" CMAKE_EXE_LINKER_FLAGS)

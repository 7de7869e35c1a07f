# Hardening of every program, with the flags of the target's traits
# (cmake/Targets.cmake). They go before CMAKE_CXX_FLAGS and
# CMAKE_EXE_LINKER_FLAGS, so that those of the command line come last and
# win (-fno-stack-protector undoes the one here).
set(hardening_compile ${TARGET_HARDENING_COMPILE_FLAGS})
set(hardening_link ${TARGET_HARDENING_LINK_FLAGS})
# FORTIFY needs the optimiser: without it glibc warns, and warnings fail.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  list(FILTER hardening_compile EXCLUDE REGEX "^-D_FORTIFY_SOURCE=")
endif()

# The compiler's own flags, which it records in every unit it builds, for
# the test that reads them back.
set(HARDENING_UNIT_FLAGS ${hardening_compile})
list(FILTER HARDENING_UNIT_FLAGS EXCLUDE REGEX "^-D")
list(JOIN hardening_compile " " hardening_compile)
list(JOIN hardening_link " " hardening_link)
string(STRIP "${hardening_compile} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
string(STRIP "${hardening_link} ${CMAKE_EXE_LINKER_FLAGS}" CMAKE_EXE_LINKER_FLAGS)

# The same commit gives the same programs wherever and whenever it is built:
# debug information and __FILE__ name the sources relative to the checkout
# (the build folders inside it too), and the linker is given what the
# target's traits add (cmake/Targets.cmake). packaging/pack.sh does the same
# for the downloads.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>)
add_link_options(${TARGET_REPRODUCIBLE_LINK_FLAGS})

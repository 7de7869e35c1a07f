# The same commit gives the same programs wherever and whenever it is built:
# debug information and __FILE__ name the sources relative to the checkout
# (the build folders inside it too), and a Windows executable carries no
# link time. packaging/pack.sh does the same for the downloads.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

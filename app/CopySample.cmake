if(NOT EXISTS "${TARGET}")
  configure_file("${SAMPLE}" "${TARGET}" COPYONLY)
endif()

# WebAssembly through Debian's Emscripten: `cmake -DCMAKE_TOOLCHAIN_FILE=
# cmake/emscripten.cmake`. Its programs and test suites run under Debian's
# node, whose own fetch is off: Emscripten's JavaScript of this age reads
# the .wasm file itself under node only without it.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch CACHE STRING
    "Runs the build's programs and test suites")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# em++ is a Python program: Debian's Python, whatever else comes first on
# PATH; its optimiser finds Debian's acorn only through NODE_PATH, also when
# another node comes first.
set(emscripten_environment ${CMAKE_COMMAND} -E env EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${emscripten_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${emscripten_environment})

# Without -fexceptions em++ compiles every catch away.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)

# cmake -DCLOSURE_COMPILER=... -DSCRIPTS=... -DSTYLE=... -DFOLDER=... -P MinifyPage.cmake:
# the page's script, the files SCRIPTS lists (one a line) joined in their
# order, through Closure, and its style without comments and spaces, into
# FOLDER. Joined in one function, whose names Closure may shorten: the
# scripts share nothing with others but through window. Closure reads and
# writes through pipes: it takes no file name beyond ASCII.
# Read as UTF-8: else a path's letters beyond ASCII end its line.
file(STRINGS "${SCRIPTS}" files ENCODING UTF-8)
set(script "(() => {\n")
foreach(file IN LISTS files)
  file(READ "${file}" text)
  string(APPEND script "${text}")
endforeach()
string(APPEND script "})();\n")
set(joined ${SCRIPTS}.js)
file(WRITE ${joined} "${script}")
execute_process(COMMAND ${CLOSURE_COMPILER} --compilation_level SIMPLE --language_in ECMASCRIPT_2021
                        --language_out NO_TRANSPILE --charset UTF-8 --emit_use_strict
                INPUT_FILE ${joined} OUTPUT_FILE ${FOLDER}/Page.js ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Closure could not minify ${joined}:\n${errors}")
endif()

file(READ ${STYLE} css)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" css "${css}")
string(REGEX REPLACE "[ \t\r\n]+" " " css "${css}")
string(REGEX REPLACE " ?([{};]) ?" "\\1" css "${css}")
string(STRIP "${css}" css)
file(WRITE ${FOLDER}/Page.css "${css}\n")

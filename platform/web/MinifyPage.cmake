# cmake -DCLOSURE_COMPILER=... -DSCRIPT=... -DSTYLE=... -DFOLDER=... -P MinifyPage.cmake:
# the page's script through Closure and its style without comments and
# spaces, into FOLDER. Closure reads and writes through pipes: it takes no
# file name beyond ASCII.
execute_process(COMMAND ${CLOSURE_COMPILER} --compilation_level SIMPLE --language_in ECMASCRIPT_2021
                        --language_out NO_TRANSPILE --charset UTF-8 --emit_use_strict
                INPUT_FILE ${SCRIPT} OUTPUT_FILE ${FOLDER}/Page.js ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Closure could not minify ${SCRIPT}:\n${errors}")
endif()

file(READ ${STYLE} css)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" css "${css}")
string(REGEX REPLACE "[ \t\r\n]+" " " css "${css}")
string(REGEX REPLACE " ?([{};]) ?" "\\1" css "${css}")
string(STRIP "${css}" css)
file(WRITE ${FOLDER}/Page.css "${css}\n")

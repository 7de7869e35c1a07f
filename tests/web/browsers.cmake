# The site in three browser engines: Chromium and Firefox ESR driven by
# puppeteer-core (npm, pinned by package-lock.json, installed here by the
# web.packages fixture), WebKitGTK by Debian's selenium. The charts are
# compared with the headless chart of the build for this machine.
if(NOT NATIVE_BUILD)
  message(WARNING "NATIVE_BUILD is not set: the browser tests are left out")
  return()
endif()
find_program(NODE node REQUIRED)

set(web_tests ${CMAKE_CURRENT_SOURCE_DIR})
set(chartdump ${NATIVE_BUILD}/tests/chart/chartdump)

add_test(NAME web.packages COMMAND sh ${web_tests}/npm-ci)
set_tests_properties(web.packages PROPERTIES FIXTURES_SETUP web_packages TIMEOUT 300)

# web_test(NAME SITE SECONDS COMMAND...): one scenario in one engine, on
# the pages of SITE, a folder of this build. A test also finds the probe's
# page, a program of another build, and what writes a site's service worker
# (WRITE_WORKER, a CMake script).
function(web_test name site seconds)
  add_test(NAME web.${name} COMMAND ${ARGN})
  set_tests_properties(web.${name} PROPERTIES TIMEOUT ${seconds} FIXTURES_REQUIRED web_packages
    ENVIRONMENT "SITE=${CMAKE_BINARY_DIR}/${site};CHARTDUMP=${chartdump};PROBE_SITE=${CMAKE_BINARY_DIR}/probe;CMAKE=${CMAKE_COMMAND};WRITE_WORKER=${WRITE_WORKER}")
endfunction()

# The exception box on the probe's page, the rest on the site.
foreach(scenario charts boxes exception commands)
  set(site site)
  if(scenario STREQUAL exception)
    set(site probe)
  endif()
  foreach(engine chromium firefox)
    web_test(${scenario}.${engine} ${site} 300 ${NODE} ${web_tests}/${scenario}.mjs ${engine})
  endforeach()
  # Debian's python3-selenium is the system Python's; webkit.sh starts its
  # X server.
  web_test(${scenario}.webkit ${site} 300 sh ${web_tests}/webkit.sh ${scenario})
endforeach()
# What is the same code in every engine, or what the other engines' drivers
# cannot do here: drop and paste, keys, the service worker, shares and
# files opened with the installed app, the manifest and the policy, a page
# opened from a file or without its program.
foreach(scenario drop_paste keys offline share launch page file_url)
  web_test(${scenario}.chromium site 120 ${NODE} ${web_tests}/chromium.mjs ${scenario})
endforeach()
# Hosts and networks: a program that cannot start and web pages answered
# for the data file in both, where the engines differ; the service worker's
# updates and kept copy in Chromium.
foreach(scenario cannot_start web_page slow)
  foreach(engine chromium firefox)
    web_test(${scenario}.${engine} site 180 ${NODE} ${web_tests}/site.mjs ${scenario} ${engine})
  endforeach()
endforeach()
foreach(scenario kept_copy update_failed update_delayed)
  web_test(${scenario}.chromium site 180 ${NODE} ${web_tests}/site.mjs ${scenario} chromium)
endforeach()
# Data given carelessly: 3 GB in every engine (opened where no file can be
# dropped here), the rest dropped and pasted in Chromium.
foreach(engine chromium firefox)
  web_test(large.${engine} site 300 ${NODE} ${web_tests}/given.mjs large ${engine})
endforeach()
web_test(large.webkit site 300 sh ${web_tests}/webkit.sh large)
foreach(scenario no_number order box_drops forced_colours)
  web_test(${scenario}.chromium site 180 ${NODE} ${web_tests}/given.mjs ${scenario} chromium)
endforeach()
# Phones and tablets, emulated in Chromium: touch, no keyboard.
foreach(scenario iphone android tablet restart)
  web_test(touch.${scenario} site 300 ${NODE} ${web_tests}/touch.mjs ${scenario})
endforeach()

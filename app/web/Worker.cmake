# The site's service worker, SITE/sw.js, written from TEMPLATE once the
# program's FILES of SITE are built: each file's SHA-256, and the version,
# the SHA-256 of them all. SCRIPT is what the worker shares with the page,
# put at its start; DATA_FILE the data file's name.
#   cmake -DSITE=... -DTEMPLATE=... -DFILES=... -DSCRIPT=... -DDATA_FILE=... -P Worker.cmake
set(WORKER_FILES "")
set(sums "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" sum)
  string(APPEND WORKER_FILES "  ['${name}', '${sum}'],\n")
  string(APPEND sums "${name} ${sum}\n")
endforeach()
string(SHA256 WORKER_VERSION "${sums}")
file(READ "${SCRIPT}" PAGE_WORKER_SCRIPT)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)

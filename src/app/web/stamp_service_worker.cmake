# Writes the page's service worker with a stamp of this build's files, so that each new build is a
# new worker with a cache of its own. Run by the page's build after the link:
#   cmake -DSITE=DIR -DTEMPLATE=FILE -P stamp_service_worker.cmake
set(stamp "")
foreach(file index.html soiree.js soiree.wasm soiree.data soiree.webmanifest icon-192.png icon-512.png)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "stamp_service_worker: ${SITE}/${file} is missing")
  endif()
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND stamp "${hash}")
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING "${stamp}" 0 16 SOIREE_WEB_BUILD_STAMP)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)

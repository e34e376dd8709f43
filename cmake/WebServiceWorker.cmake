# Writes dist/service-worker.js from its template, with the cache named after a checksum of every file it serves:
# a build that changes any of them gets a new cache, and the old one is dropped when the new worker takes over. Each
# file's own checksum goes with it, so the worker caches only this build's bytes.
# Run as: cmake -DDIST=<dist folder> -DTEMPLATE=<web/service-worker.js> -P cmake/WebServiceWorker.cmake

set(served index.html manifest.webmanifest corvalen.js corvalen.wasm
    icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
set(digests "")
foreach(name IN LISTS served)
  if(NOT EXISTS "${DIST}/${name}")
    message(FATAL_ERROR "${DIST}/${name} is missing: the service worker would cache an incomplete game")
  endif()
  file(SHA256 "${DIST}/${name}" digest)
  string(APPEND digests "${name}=${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 CORVALEN_CACHE_VERSION)
# Each file with its own checksum, which the worker checks before it caches the file; the page itself is './'.
set(files "")
foreach(name IN LISTS served)
  file(SHA256 "${DIST}/${name}" digest)
  if(name STREQUAL "index.html")
    string(APPEND files "  ['./', '${digest}'],\n")
  endif()
  string(APPEND files "  ['./${name}', '${digest}'],\n")
endforeach()
set(CORVALEN_CACHED_FILES "${files}")
configure_file("${TEMPLATE}" "${DIST}/service-worker.js" @ONLY)

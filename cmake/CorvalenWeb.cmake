# The web build (emscripten): its compiler options, SQLite from source, the browser backend and the two links of
# the game, the page in build/web/dist/ and the node module in build/web/node/ that runs the desktop command line.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/CorvalenWeb.cmake is for the web preset only: cmake --preset web")
endif()

# The desktop catches what a scene builder or a timed sequence throws and logs it; WebAssembly's own exceptions
# keep that (every browser with WebGL2 has them, and so does node 18 and later).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its libc++ 13 has coroutines only as std::experimental (platform/core/Coroutine.h), which clang 14 warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Debian's emcc runs its JavaScript optimiser with node, which does not search Debian's node modules: the link
# would fail with "Cannot find module 'acorn'". Every link runs with NODE_PATH pointing where node-acorn is.
find_path(CORVALEN_ACORN_PARENT acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH)
if(NOT CORVALEN_ACORN_PARENT)
  message(FATAL_ERROR "emcc needs node's acorn module to link: install Debian's node-acorn (scripts/install-deps.sh web)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${CORVALEN_ACORN_PARENT}")

find_program(CORVALEN_NODE_EXECUTABLE NAMES node nodejs REQUIRED)

include("${CMAKE_CURRENT_LIST_DIR}/WebSqlite.cmake")

set(CORVALEN_WEB_PAGE_DIR "${PROJECT_SOURCE_DIR}/web")

# corvalen_web_programs(): the two links of the game, and the number texts' check. Called from src/CMakeLists.txt once corvalen_app exists.
function(corvalen_web_programs)
  set(common -sALLOW_MEMORY_GROWTH=1)

  # The desktop's main under node: the real file system, the process's environment and exit code, and a
  # synchronous start, which needs no fetch of the .wasm (node's fetch cannot read a file path).
  add_executable(corvalen_node app/main.cpp)
  target_link_libraries(corvalen_node PRIVATE corvalen_app)
  set_target_properties(corvalen_node PROPERTIES OUTPUT_NAME corvalen SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/node")
  target_link_options(corvalen_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sWASM_ASYNC_COMPILATION=0 "--pre-js=${CORVALEN_WEB_PAGE_DIR}/node-environment.js")
  set_property(TARGET corvalen_node APPEND PROPERTY LINK_DEPENDS "${CORVALEN_WEB_PAGE_DIR}/node-environment.js")

  # The number texts' check: answers questions about number texts under node, so a native test
  # (tests/economy/text/NumberTextWebTest.cpp) holds this build's C library and its number texts to the desktop's.
  add_executable(corvalen_number_check "${PROJECT_SOURCE_DIR}/tests/support/node/NumberCheck.cpp"
                 "${PROJECT_SOURCE_DIR}/tests/support/NumberTextLines.cpp")
  target_include_directories(corvalen_number_check PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(corvalen_number_check PRIVATE corvalen_game)
  set_target_properties(corvalen_number_check PROPERTIES OUTPUT_NAME number-check SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/node")
  target_link_options(corvalen_number_check PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sWASM_ASYNC_COMPILATION=0)

  # The page: WebGL2, and the page's own start-up before main (web/page-start.js fills the data folder from IndexedDB;
  # web/page-saves.js offers the settings window's export as a download and reads the file picked for an import;
  # TO PHONE's QR codes come from the qrcode-generator package web/package.json pins, carried inside corvalen.js so
  # the page and its service worker's list need no further file).
  set(qr_generator "${CORVALEN_WEB_PAGE_DIR}/node_modules/qrcode-generator/dist/qrcode.js")
  if(NOT EXISTS "${qr_generator}")
    message(FATAL_ERROR "${qr_generator} is missing: install the page's npm packages (scripts/web.sh build runs npm ci in web/)")
  endif()
  file(GLOB page_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/app/web/*.cpp")
  set(dist "${PROJECT_BINARY_DIR}/dist")
  add_executable(corvalen_page ${page_sources})
  target_link_libraries(corvalen_page PRIVATE corvalen_app corvalen_web)
  set_target_properties(corvalen_page PROPERTIES OUTPUT_NAME corvalen SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${dist}")
  target_link_options(corvalen_page PRIVATE ${common} -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                      -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
                      "--pre-js=${CORVALEN_WEB_PAGE_DIR}/page-start.js"
                      "--pre-js=${CORVALEN_WEB_PAGE_DIR}/page-saves.js" "--pre-js=${qr_generator}")
  set_property(TARGET corvalen_page APPEND PROPERTY LINK_DEPENDS "${CORVALEN_WEB_PAGE_DIR}/page-start.js"
               "${CORVALEN_WEB_PAGE_DIR}/page-saves.js" "${qr_generator}")

  # The rest of dist/: the page, its manifest, the icons drawn by a script, and the service worker, whose cache
  # is named after the files it serves, so a new build replaces the old one's cache.
  set(icons "${dist}/icons/icon-192.png" "${dist}/icons/icon-512.png" "${dist}/icons/icon-maskable-512.png")
  add_custom_command(OUTPUT ${icons}
    COMMAND "${CORVALEN_NODE_EXECUTABLE}" "${CORVALEN_WEB_PAGE_DIR}/make-icons.js" "${dist}/icons"
    DEPENDS "${CORVALEN_WEB_PAGE_DIR}/make-icons.js"
    COMMENT "Drawing the web app's icons"
    VERBATIM)
  add_custom_target(corvalen_page_files ALL DEPENDS ${icons})
  add_custom_command(TARGET corvalen_page POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CORVALEN_WEB_PAGE_DIR}/index.html"
            "${CORVALEN_WEB_PAGE_DIR}/manifest.webmanifest" "${dist}"
    COMMAND "${CMAKE_COMMAND}" -DDIST=${dist} -DTEMPLATE=${CORVALEN_WEB_PAGE_DIR}/service-worker.js
            -P "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
    COMMENT "Putting the page, its manifest and its service worker in ${dist}"
    VERBATIM)
  add_dependencies(corvalen_page corvalen_page_files)
  # A changed page file must copy again even when the module itself did not change.
  set_property(TARGET corvalen_page APPEND PROPERTY LINK_DEPENDS
               "${CORVALEN_WEB_PAGE_DIR}/index.html" "${CORVALEN_WEB_PAGE_DIR}/manifest.webmanifest"
               "${CORVALEN_WEB_PAGE_DIR}/service-worker.js")
endfunction()

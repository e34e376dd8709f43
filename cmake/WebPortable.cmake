# The half of the browser backend (src/platform/web) that includes nothing of emscripten: key names, finger ids,
# canvas sizes, the store's write-back. The desktop build makes it a library of its own, so its tests run with the
# others on every build; the web build compiles it into corvalen_web with the rest of the folder.

# corvalen_web_portable_library(): the library corvalen_web_portable, from src/CMakeLists.txt.
function(corvalen_web_portable_library)
  corvalen_sources_without(portable "${CMAKE_CURRENT_SOURCE_DIR}/platform/web" "^#include <emscripten/")
  add_library(corvalen_web_portable STATIC ${portable})
  target_include_directories(corvalen_web_portable PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(corvalen_web_portable PUBLIC corvalen_platform)
endfunction()

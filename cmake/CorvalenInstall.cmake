# The desktop install: the executable, its freedesktop menu entry, its icon at the usual sizes and its AppStream
# metainfo, so `cmake --install` (or scripts/install.sh PREFIX) puts the game in a desktop's menu.
include(GNUInstallDirs)

set(CORVALEN_APP_ID "net.corvalen.Corvalen")
set(desktop_dir "${PROJECT_SOURCE_DIR}/desktop")

install(TARGETS corvalen RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The menu entry names the installed executable by its full path, so it starts whichever prefix the game went to,
# on the PATH or not. The prefix is the one given at install time (cmake --install --prefix), not at configure
# time; DESTDIR only moves where the files land, never what they say.
install(CODE "
  set(binary \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/corvalen\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(binary \"${CMAKE_INSTALL_BINDIR}/corvalen\")
  endif()
  file(READ \"${desktop_dir}/${CORVALEN_APP_ID}.desktop.in\" entry)
  string(REPLACE \"@CORVALEN_BINARY@\" \"\${binary}\" entry \"\${entry}\")
  set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${CORVALEN_APP_ID}.desktop\")
  message(STATUS \"Installing: \${target}\")
  file(WRITE \"\${target}\" \"\${entry}\")
")

install(FILES "${desktop_dir}/${CORVALEN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${desktop_dir}/icons/${CORVALEN_APP_ID}-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${CORVALEN_APP_ID}.png")
endforeach()
install(FILES "${desktop_dir}/icons/${CORVALEN_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

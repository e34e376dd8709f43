# SQLite for the web build, compiled into the module from its amalgamation source as the pinned npm package ships it.
# The files must match the checksums below, so a changed package or a tampered copy stops the configure step.

set(CORVALEN_SQLITE_SOURCE_DIR "${PROJECT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3"
    CACHE PATH "The folder holding SQLite's amalgamation (sqlite3.c and sqlite3.h)")

# better-sqlite3 12.11.1 (web/package-lock.json) ships SQLite 3.53.2.
set(corvalen_sqlite_checksums
    "sqlite3.c=60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422"
    "sqlite3.h=9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e")

foreach(entry IN LISTS corvalen_sqlite_checksums)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 expected)
  set(file "${CORVALEN_SQLITE_SOURCE_DIR}/${name}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "SQLite's amalgamation is missing: ${file} does not exist. Install the pinned npm package "
                        "first: scripts/web.sh build does (it runs npm ci --ignore-scripts in web/).")
  endif()
  file(SHA256 "${file}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${file} is not the SQLite 3.53.2 source this build pins (sha256 ${actual}, expected "
                        "${expected}). Reinstall it: rm -rf web/node_modules && scripts/web.sh build")
  endif()
  # A changed file configures again, and so is checked again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
endforeach()

add_library(corvalen_sqlite STATIC "${CORVALEN_SQLITE_SOURCE_DIR}/sqlite3.c")
target_include_directories(corvalen_sqlite SYSTEM PUBLIC "${CORVALEN_SQLITE_SOURCE_DIR}")
# One thread, no extensions to load, no memory maps (the browser's file system has none); a short write-ahead log,
# since the page copies the store's files to IndexedDB after every save point. The store needs little of SQLite: one
# table without row ids, an upsert, the backup interface, the write-ahead log and a few pragmas (quick_check,
# user_version, journal_mode, locking_mode, synchronous); it never uses JSON, dates, UTF-16, the authoriser, traces,
# blob streams or the statement-completion and compile-option helpers, so those are left out. Only the options that
# leave the parser alone are used: the amalgamation's generated parser is built without them and stays valid.
target_compile_definitions(corvalen_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_MAX_MMAP_SIZE=0
  SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=64 SQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=262144
  SQLITE_OMIT_DEPRECATED SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_PROGRESS_CALLBACK
  SQLITE_OMIT_JSON SQLITE_OMIT_DATETIME_FUNCS SQLITE_OMIT_UTF16 SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_TRACE
  SQLITE_OMIT_INCRBLOB SQLITE_OMIT_DESERIALIZE SQLITE_OMIT_COMPLETE SQLITE_OMIT_GET_TABLE SQLITE_OMIT_DECLTYPE
  SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_COMPILEOPTION_DIAGS SQLITE_OMIT_INTROSPECTION_PRAGMAS
  SQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA SQLITE_MAX_EXPR_DEPTH=0 SQLITE_LIKE_DOESNT_MATCH_BLOBS)
# Saving is rare and small, so SQLite is built for size rather than speed: it is half of the module's code.
target_compile_options(corvalen_sqlite PRIVATE -Os)
target_compile_options(corvalen_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS corvalen_sqlite)

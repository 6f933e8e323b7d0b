# The browser version: orvanta.js and orvanta.wasm with the world and the fonts packed beside them
# in orvanta.data, and the page, all in site/ of the build folder (scripts/web serves it).
# Included by CMakeLists.txt under emscripten, once the libraries of src/ are made.

# The browser's platform: its window system on the page's canvas, its bundled fonts and its
# sockets, in place of the desktop-only parts the libraries left out.
file(GLOB web_platform_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/src/platform/*.cpp)
target_sources(orvanta_platform PRIVATE ${web_platform_src})
target_include_directories(orvanta_platform PUBLIC ${CMAKE_SOURCE_DIR}/web/src)

set(ORVANTA_SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${ORVANTA_SITE})

# Copies the files given into FOLDER whenever they change; OUT names the copies.
function(orvanta_copy_files folder out)
  file(MAKE_DIRECTORY ${folder})
  set(copies)
  foreach(source ${ARGN})
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${folder}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
      DEPENDS ${source})
    list(APPEND copies ${folder}/${name})
  endforeach()
  set(${out} ${copies} PARENT_SCOPE)
endfunction()

# The faces of platform/sdl/font_table.cpp, from the fonts the desktop draws with.
set(ORVANTA_WEB_FONT_FILES
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf)
set(fonts_dir ${CMAKE_BINARY_DIR}/fonts)
orvanta_copy_files(${fonts_dir} fonts_copied ${ORVANTA_WEB_FONT_FILES})
add_custom_target(web-fonts DEPENDS ${fonts_copied})

file(GLOB_RECURSE world_files CONFIGURE_DEPENDS ${ORVANTA_WEB_WORLD}/*)

# The test build's clock: the page passes ?test on as --test-clock only where it is built in.
option(ORVANTA_WEB_TEST_CLOCK "Build the browser test's clock into the game and its page (scripts/web --test)" OFF)
if(ORVANTA_WEB_TEST_CLOCK)
  set(test_clock true)
else()
  set(test_clock false)
endif()
file(CONFIGURE OUTPUT ${ORVANTA_SITE}/orvanta-build.js
  CONTENT "// SPDX-License-Identifier: MIT\n// Written by the build: what this build of the game has.\nwindow.orvantaBuild = { testClock: ${test_clock} };\n")

add_executable(orvanta ${CMAKE_SOURCE_DIR}/web/src/main.cpp)
target_compile_definitions(orvanta PRIVATE ORVANTA_WEB_TEST_CLOCK=$<BOOL:${ORVANTA_WEB_TEST_CLOCK}>)
add_dependencies(orvanta web-fonts)
target_link_libraries(orvanta PRIVATE orvanta_app)
set_target_properties(orvanta PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ORVANTA_SITE})
target_link_options(orvanta PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # SDL's audio wants JavaScript helpers which this emscripten does not add by itself; named in a
  # file, as their names start with a dollar sign that no shell should see.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  # The browser's IndexedDB as a file system: the saves are kept there (web/page/orvanta-page.js).
  -lidbfs.js
  # SHELL: keeps the second --preload-file, which CMake would drop as a repeated option.
  "SHELL:--preload-file ${ORVANTA_WEB_WORLD}@/orvanta"
  "SHELL:--preload-file ${fonts_dir}@/fonts")
set_property(TARGET orvanta APPEND PROPERTY LINK_DEPENDS ${world_files} ${fonts_copied})

# The page, its script, its manifest, and the desktop's icon for the browser's tab, with the
# larger ones a phone puts on its home screen (ORVANTA_WEB_ICONS: orvanta-192.png and
# orvanta-512.png, the same picture enlarged; scripts/web makes them).
set(page_sources ${CMAKE_SOURCE_DIR}/web/page/index.html ${CMAKE_SOURCE_DIR}/web/page/orvanta-page.js
  ${CMAKE_SOURCE_DIR}/web/page/orvanta.webmanifest ${ORVANTA_WEB_ICON} ${ORVANTA_WEB_ICONS})
orvanta_copy_files(${ORVANTA_SITE} site_pages ${page_sources})

# The licences, served beside the page: the game's, the world's, and the third-party notice
# followed by the Debian copyright file (every licence's full text) of each package whose fonts or
# code the browser version bundles: the fonts above, the libraries web/deps builds from the same
# versions' sources, emscripten's runtime, the JSON headers and the music's soundfont.
set(noticed_packages fonts-liberation2 fonts-comic-neue libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0
  libgif7 libpng16-16 zlib1g libfreetype6 libharfbuzz0b emscripten nlohmann-json3-dev fluidr3mono-gm-soundfont)
set(notice_parts ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES)
foreach(package ${noticed_packages})
  set(file /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: the browser version's notice needs it (bash scripts/setup --web)")
  endif()
  list(APPEND notice_parts ${file})
endforeach()
set(notice ${ORVANTA_SITE}/THIRD-PARTY-NOTICES.txt)
add_custom_command(OUTPUT ${notice}
  COMMAND sh -c "{ cat \"$1\"; shift; for f; do p=\${f%/copyright}; printf '\\n\\n==== %s (%s) ====\\n\\n' \"\${p##*/}\" \"$f\"; cat \"$f\"; done; } > \"$0\""
          ${notice} ${notice_parts}
  DEPENDS ${notice_parts}
  VERBATIM)
add_custom_command(OUTPUT ${ORVANTA_SITE}/LICENSE.txt ${ORVANTA_SITE}/LICENSE-world.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${ORVANTA_SITE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/LICENSE ${ORVANTA_SITE}/LICENSE-world.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/content/LICENSE)
add_custom_target(web-page ALL DEPENDS ${site_pages} ${notice} ${ORVANTA_SITE}/LICENSE.txt ${ORVANTA_SITE}/LICENSE-world.txt)

# The service worker that keeps every file of this build for offline play, its version a digest
# of them all: written again whenever any of them changes.
set(offline_files index.html orvanta-page.js orvanta-build.js orvanta.js orvanta.wasm orvanta.data orvanta.png
  orvanta-192.png orvanta-512.png orvanta.webmanifest LICENSE.txt LICENSE-world.txt THIRD-PARTY-NOTICES.txt)
string(REPLACE ";" "," offline_list "${offline_files}")
add_custom_command(OUTPUT ${ORVANTA_SITE}/orvanta-sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${ORVANTA_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/page/orvanta-sw.js.in
          -DFILES=${offline_list} -P ${CMAKE_SOURCE_DIR}/web/site-version.cmake
  DEPENDS orvanta ${site_pages} ${notice} ${ORVANTA_SITE}/LICENSE.txt ${ORVANTA_SITE}/LICENSE-world.txt
          ${ORVANTA_SITE}/orvanta-build.js ${CMAKE_SOURCE_DIR}/web/page/orvanta-sw.js.in ${CMAKE_SOURCE_DIR}/web/site-version.cmake
  VERBATIM)
add_custom_target(web-offline ALL DEPENDS ${ORVANTA_SITE}/orvanta-sw.js)

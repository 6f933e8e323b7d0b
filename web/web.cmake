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

add_executable(orvanta ${CMAKE_SOURCE_DIR}/web/src/main.cpp)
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
  # SHELL: keeps the second --preload-file, which CMake would drop as a repeated option.
  "SHELL:--preload-file ${ORVANTA_WEB_WORLD}@/orvanta"
  "SHELL:--preload-file ${fonts_dir}@/fonts")
set_property(TARGET orvanta APPEND PROPERTY LINK_DEPENDS ${world_files} ${fonts_copied})

# The page, its script, and the desktop's icon for the browser's tab.
set(page_sources ${CMAKE_SOURCE_DIR}/web/page/index.html ${CMAKE_SOURCE_DIR}/web/page/orvanta-page.js ${ORVANTA_WEB_ICON})
orvanta_copy_files(${ORVANTA_SITE} site_pages ${page_sources})
add_custom_target(web-page ALL DEPENDS ${site_pages})

# The browser build. Only what the page needs is built here: the game's layers
# for WebAssembly and the page itself; no tests, tools, benchmarks or server.
set(TAPCRAWL_WEB_OUT ${PROJECT_SOURCE_DIR}/build-web)
tapcrawl_module(web DIRS platform/web DEPS tapcrawl_app_lib)

add_executable(tapcrawl-web src/platform/web/main/main.cpp)
target_link_libraries(tapcrawl-web PRIVATE tapcrawl_web)
tapcrawl_warnings(tapcrawl-web)
# The linker writes index.js, index.wasm and index.data here; web/package
# makes the served folder from them.
set(web_stage ${CMAKE_BINARY_DIR}/page)
set_target_properties(tapcrawl-web PROPERTIES
  OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_stage})

# What the page packs besides the tables and pictures: the sounds, made by the
# synthesiser built for this machine (a WebAssembly tool cannot run here) and
# encoded as Ogg Vorbis, and
# the fonts cut down to the characters the game shows.
set(web_packed ${CMAKE_BINARY_DIR}/packed)
find_program(TAPCRAWL_HOST_CXX NAMES g++ c++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(TAPCRAWL_PYFTSUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(TAPCRAWL_PYTHON python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB sfx_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/sfx/*.cpp ${PROJECT_SOURCE_DIR}/tools/sfx/*.h)
list(FILTER sfx_sources INCLUDE REGEX "\\.cpp$")
set(host_sfx ${CMAKE_BINARY_DIR}/host/tapcrawl-sfx)
add_custom_command(OUTPUT ${host_sfx}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${TAPCRAWL_HOST_CXX} -std=c++20 -O2 ${sfx_sources} -o ${host_sfx}
  DEPENDS ${sfx_sources}
  COMMENT "Building the sound synthesiser for this machine")
add_custom_command(OUTPUT ${web_packed}/generated/Sounds/BGM.ogg
  COMMAND ${host_sfx} ${CMAKE_BINARY_DIR}/host/Sounds
  COMMAND ${PROJECT_SOURCE_DIR}/web/encode-sounds ${CMAKE_BINARY_DIR}/host/Sounds ${web_packed}/generated/Sounds
  DEPENDS ${host_sfx} ${PROJECT_SOURCE_DIR}/web/encode-sounds
  COMMENT "Synthesising the sounds and encoding them as Ogg Vorbis")

file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/Json/*.json ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
set(font_chars ${CMAKE_BINARY_DIR}/font-chars.txt)
add_custom_command(OUTPUT ${font_chars}
  COMMAND ${TAPCRAWL_PYTHON} ${PROJECT_SOURCE_DIR}/web/font-chars.py
          ${PROJECT_SOURCE_DIR}/assets/Json ${PROJECT_SOURCE_DIR}/src ${font_chars}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/font-chars.py ${font_text_sources}
  COMMENT "Listing the characters the game shows")
set(web_fonts)
foreach(font NanumGothic NanumGothicBold)
  set(out ${web_packed}/Fonts/${font}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_packed}/Fonts
    COMMAND ${TAPCRAWL_PYFTSUBSET} ${PROJECT_SOURCE_DIR}/assets/Fonts/${font}.ttf
            --text-file=${font_chars} --output-file=${out} 2>/dev/null
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/Fonts/${font}.ttf ${font_chars}
    COMMENT "Cutting ${font} down to the game's characters")
  list(APPEND web_fonts ${out})
endforeach()
add_custom_target(tapcrawl_web_packed DEPENDS ${web_packed}/generated/Sounds/BGM.ogg ${web_fonts})
add_dependencies(tapcrawl-web tapcrawl_web_packed)

set(web_assets ${PROJECT_SOURCE_DIR}/assets)
target_link_options(tapcrawl-web PRIVATE
  --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js
  -sENVIRONMENT=web
  # SDL's audio needs these at start-up; without them the page dies at once.
  # (Read from a file: their names start with a dollar sign.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_tapcrawl_probe\",\"_tapcrawl_text_edit\",\"_tapcrawl_text_submit\",\"_tapcrawl_text_end\",\"_tapcrawl_back\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\",\"FS\"]"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # The cloud client's requests.
  -sFETCH=1
  -fwasm-exceptions
  -lidbfs.js
  "SHELL:--preload-file ${web_assets}/Json@/assets/Json"
  "SHELL:--preload-file ${web_assets}/Sprites@/assets/Sprites"
  "SHELL:--preload-file ${web_packed}/Fonts@/assets/Fonts"
  "SHELL:--preload-file ${web_packed}/generated@/generated")
set_property(TARGET tapcrawl-web APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/pre.js ${web_fonts} ${web_packed}/generated/Sounds/BGM.ogg)

# The served folder: the linked files under names that carry their contents'
# hash, the page, the manifest and icons, the service worker, and a Brotli
# and a gzip copy of each (see web/package).
find_program(TAPCRAWL_BROTLI brotli REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(TAPCRAWL_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(TAPCRAWL_RSVG rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(web_icon ${web_assets}/Sprites/Heroes/Knight.svg)
add_custom_command(OUTPUT ${web_stage}/packaged
  COMMAND ${TAPCRAWL_PYTHON} ${PROJECT_SOURCE_DIR}/web/package
          --stage ${web_stage} --out ${TAPCRAWL_WEB_OUT}
          --page ${PROJECT_SOURCE_DIR}/web/shell.html --worker ${PROJECT_SOURCE_DIR}/web/sw.js --icon ${web_icon}
          --rsvg ${TAPCRAWL_RSVG} --brotli ${TAPCRAWL_BROTLI} --gzip ${TAPCRAWL_GZIP}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_stage}/packaged
  DEPENDS tapcrawl-web ${PROJECT_SOURCE_DIR}/web/package ${PROJECT_SOURCE_DIR}/web/shell.html
          ${PROJECT_SOURCE_DIR}/web/sw.js ${web_icon}
  COMMENT "Versioning, compressing and caching the page's files")
add_custom_target(tapcrawl_web_page ALL DEPENDS ${web_stage}/packaged)

# The browser build. Only what the page needs is built here: the game's layers
# for WebAssembly and the page itself; no tests, tools, benchmarks or server.
# The page needs the window platform; without it only the layers are compiled.
if(NOT TARGET tapcrawl_sdl)
  message(STATUS "Browser build: no window platform yet, compiling the game's layers only")
  return()
endif()

set(TAPCRAWL_WEB_OUT ${PROJECT_SOURCE_DIR}/build-web)
tapcrawl_module(web DIRS platform/web DEPS tapcrawl_app_lib tapcrawl_sdl tapcrawl_stage tapcrawl_view)

add_executable(tapcrawl-web src/platform/web/main/main.cpp)
target_link_libraries(tapcrawl-web PRIVATE tapcrawl_web)
tapcrawl_warnings(tapcrawl-web)
# index.html, index.js, index.wasm and index.data: a static folder to serve.
set_target_properties(tapcrawl-web PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${TAPCRAWL_WEB_OUT})
set(web_assets ${PROJECT_SOURCE_DIR}/assets)
target_link_options(tapcrawl-web PRIVATE
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html
  --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js
  # Debian's HTML minifier step is broken; the page is small anyway.
  -sMINIFY_HTML=0
  # SDL's audio needs these at start-up; without them the page dies at once.
  # (Read from a file: their names start with a dollar sign.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_tapcrawl_probe\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\",\"FS\"]"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -lidbfs.js
  "SHELL:--preload-file ${web_assets}/Json@/assets/Json"
  "SHELL:--preload-file ${web_assets}/Sprites@/assets/Sprites")
if(EXISTS ${web_assets}/Fonts)
  target_link_options(tapcrawl-web PRIVATE "SHELL:--preload-file ${web_assets}/Fonts@/assets/Fonts")
endif()
set_property(TARGET tapcrawl-web APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js)

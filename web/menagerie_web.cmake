# The browser build, read by the top CMakeLists.txt when it is configured with Emscripten
# (scripts/web-build.sh does that): the SDL backend compiled for a page, with src/platform/web for
# what a page does differently, linked to the libraries that scripts/web-libs.sh built into
# MENAGERIE_WEB_PREFIX. The data set is packed by the build script, not here.
set(MENAGERIE_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2, SDL2_image, SDL2_ttf and SDL2_mixer built for the web")
if(NOT MENAGERIE_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DMENAGERIE_WEB_PREFIX (run 'make web')")
endif()

# Header-only libraries of the machine: only their own folder, never the host's /usr/include.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-include)
file(CREATE_LINK /usr/include/rapidjson ${CMAKE_BINARY_DIR}/host-include/rapidjson SYMBOLIC)
target_include_directories(menagerie_base SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/host-include)

add_library(menagerie_web_libs INTERFACE)
target_include_directories(menagerie_web_libs INTERFACE ${MENAGERIE_WEB_PREFIX}/include/SDL2)
# The order matters to a static link: each library before the ones it uses.
target_link_libraries(menagerie_web_libs INTERFACE
  ${MENAGERIE_WEB_PREFIX}/lib/libSDL2_mixer.a ${MENAGERIE_WEB_PREFIX}/lib/libSDL2_ttf.a
  ${MENAGERIE_WEB_PREFIX}/lib/libSDL2_image.a ${MENAGERIE_WEB_PREFIX}/lib/libSDL2.a
  ${MENAGERIE_WEB_PREFIX}/lib/libfreetype.a ${MENAGERIE_WEB_PREFIX}/lib/libpng16.a
  ${MENAGERIE_WEB_PREFIX}/lib/libz.a)

# web_engine.cpp gives the page's RunSdl, in the place of the desktop's loop in sdl_engine.cpp.
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp src/platform/web/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/sdl_engine\\.cpp$")
add_library(menagerie_web STATIC ${WEB_SOURCES})
target_link_libraries(menagerie_web PUBLIC menagerie_platform_common menagerie_web_libs)

add_executable(menagerie src/main.cpp)
target_link_libraries(menagerie PRIVATE menagerie_core menagerie_web)
set_target_properties(menagerie PROPERTIES SUFFIX ".js")
target_link_options(menagerie PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  # SDL's browser audio calls these helpers of the runtime (a file: their names hold '$').
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_FUNCTIONS=_main,_menagerie_web_leave,_menagerie_web_text"
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,addRunDependency,removeRunDependency")

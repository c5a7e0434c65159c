# SDL2, SDL2_mixer, SDL2_ttf, SDL2_image and FreeType for the browser, built
# from Debian's sources (web/fetch-sources puts them in ZWIRK_WEB_SOURCES).
# Their source files are compiled here directly, with the settings each one
# keeps for emscripten, instead of through their own configure scripts, whose
# hundreds of checks each cost a whole link. The objects stay in the build
# folder, so the libraries are built once.

enable_language(C)

if(NOT ZWIRK_WEB_SOURCES)
  message(FATAL_ERROR "ZWIRK_WEB_SOURCES: the folder web/fetch-sources filled")
endif()

function(zwirk_web_source_dir out pattern)
  file(GLOB _dirs LIST_DIRECTORIES true ${ZWIRK_WEB_SOURCES}/${pattern})
  list(FILTER _dirs INCLUDE REGEX "/[^/]*[0-9][^/]*$")
  foreach(_dir IN LISTS _dirs)
    if(IS_DIRECTORY ${_dir})
      set(${out} ${_dir} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no ${pattern} in ${ZWIRK_WEB_SOURCES}: run web/fetch-sources")
endfunction()

zwirk_web_source_dir(_sdl "libsdl2-[0-9]*")
zwirk_web_source_dir(_mixer "libsdl2-mixer-[0-9]*")
zwirk_web_source_dir(_ttf "libsdl2-ttf-[0-9]*")
zwirk_web_source_dir(_image "libsdl2-image-[0-9]*")
zwirk_web_source_dir(_freetype "freetype-[0-9]*")

# Their own warnings are theirs.
set(_quiet -w)

# SDL2: the emscripten video, audio, joystick and file system drivers, the
# software and GLES2 renderers; no threads.
set(_sdl_dirs . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events
  file filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten libm
  loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
  render/software render/opengles2 sensor sensor/dummy stdlib thread thread/generic timer
  timer/unix video video/yuv2rgb video/emscripten)
set(_sdl_sources)
foreach(_dir IN LISTS _sdl_dirs)
  file(GLOB _files ${_sdl}/src/${_dir}/*.c)
  list(APPEND _sdl_sources ${_files})
endforeach()
add_library(web_sdl2 STATIC ${_sdl_sources})
target_include_directories(web_sdl2 SYSTEM PUBLIC ${_sdl}/include)
target_compile_options(web_sdl2 PRIVATE ${_quiet})
# emcc puts its own SDL 1.2 headers on the path: ours come first.
set(ZWIRK_WEB_SDL_INCLUDE ${_sdl}/include)

# FreeType: TrueType fonts, hinted by its autofitter, drawn smooth; nothing
# compressed (no zlib, bzip2, brotli or PNG).
set(_ft_config ${CMAKE_CURRENT_BINARY_DIR}/freetype-config)
file(READ ${_freetype}/include/freetype/config/ftoption.h _ftoption)
string(REGEX REPLACE "\n#define FT_CONFIG_OPTION_USE_(ZLIB|LZW|BZIP2|PNG|HARFBUZZ|BROTLI)" "\n/* off */"
  _ftoption "${_ftoption}")
# Written only when they change, so that a new configure rebuilds nothing.
function(zwirk_web_write file text)
  file(WRITE ${file}.new "${text}")
  configure_file(${file}.new ${file} COPYONLY)
endfunction()
zwirk_web_write(${_ft_config}/freetype/config/ftoption.h "${_ftoption}")
zwirk_web_write(${_ft_config}/freetype/config/ftmodule.h
"FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
")
set(_ft_sources)
foreach(_file base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbbox.c
    base/ftglyph.c base/ftbitmap.c base/ftstroke.c base/ftsynth.c base/ftmm.c
    autofit/autofit.c truetype/truetype.c sfnt/sfnt.c smooth/smooth.c psnames/psnames.c)
  list(APPEND _ft_sources ${_freetype}/src/${_file})
endforeach()
add_library(web_freetype STATIC ${_ft_sources})
target_include_directories(web_freetype BEFORE PUBLIC ${_ft_config})
target_include_directories(web_freetype SYSTEM PUBLIC ${_freetype}/include)
target_compile_definitions(web_freetype PRIVATE FT2_BUILD_LIBRARY)
target_compile_options(web_freetype PRIVATE ${_quiet})

# SDL2_ttf on that FreeType, without HarfBuzz.
add_library(web_sdl2_ttf STATIC ${_ttf}/SDL_ttf.c)
target_include_directories(web_sdl2_ttf SYSTEM PUBLIC ${_ttf})
target_compile_definitions(web_sdl2_ttf PRIVATE TTF_USE_HARFBUZZ=0)
target_compile_options(web_sdl2_ttf PRIVATE ${_quiet})
target_link_libraries(web_sdl2_ttf PUBLIC web_freetype web_sdl2)

# SDL2_mixer: WAV effects, and the music rendered to OGG at build time,
# decoded by its bundled stb_vorbis.
file(GLOB _mixer_sources ${_mixer}/src/*.c ${_mixer}/src/codecs/*.c)
add_library(web_sdl2_mixer STATIC ${_mixer_sources})
target_include_directories(web_sdl2_mixer SYSTEM PUBLIC ${_mixer}/include)
target_include_directories(web_sdl2_mixer PRIVATE ${_mixer}/src ${_mixer}/src/codecs)
target_compile_definitions(web_sdl2_mixer PRIVATE MUSIC_WAV MUSIC_OGG OGG_USE_STB)
target_compile_options(web_sdl2_mixer PRIVATE ${_quiet})
target_link_libraries(web_sdl2_mixer PUBLIC web_sdl2)

# SDL2_image: it saves PNG through its bundled miniz; it loads no formats.
file(GLOB _image_sources ${_image}/IMG*.c)
list(FILTER _image_sources EXCLUDE REGEX "IMG_WIC\\.c$")
add_library(web_sdl2_image STATIC ${_image_sources})
target_include_directories(web_sdl2_image SYSTEM PUBLIC ${_image})
target_compile_definitions(web_sdl2_image PRIVATE SDL_IMAGE_SAVE_PNG=1)
target_compile_options(web_sdl2_image PRIVATE ${_quiet})
target_link_libraries(web_sdl2_image PUBLIC web_sdl2)

# The names the game's build links.
add_library(SDL2::SDL2 ALIAS web_sdl2)
add_library(SDL2_ttf::SDL2_ttf ALIAS web_sdl2_ttf)
add_library(SDL2_mixer::SDL2_mixer ALIAS web_sdl2_mixer)
add_library(SDL2_image::SDL2_image ALIAS web_sdl2_image)

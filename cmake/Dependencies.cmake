# Libraries from Debian packages; scripts/install-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ALUT REQUIRED IMPORTED_TARGET freealut)
pkg_check_modules(TREMOR REQUIRED IMPORTED_TARGET vorbisidec)
# The Vorbis encoder writes the music at build time (tools/musicgen); the game only decodes.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(JSONC REQUIRED IMPORTED_TARGET json-c)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)

if(DELVANIX_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DELVANIX_BENCH)
  find_package(benchmark REQUIRED)
  # The 3D benchmark draws the same triangles through Mesa's OpenGL (llvmpipe) beside ours.
  find_package(OpenGL REQUIRED)
endif()

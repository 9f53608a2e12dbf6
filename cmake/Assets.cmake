# Builds the game's run-time assets folder:
#   OUT_DIR/png/<group>/<name>.pic  and the picture it names (<name>.png, or <name>.jpg for a
#                                   large opaque backdrop), baked from assets/svg/<group>/<name>.svg
#                                   at the size that assets/art.manifest gives ("group/name WIDTH
#                                   HEIGHT" lines), PNGs squeezed by optipng;
#                                   tools/art/bake_picture.cpp says what the note holds
#   OUT_DIR/audio/*.ogg             encoded from assets/audio/*.wav (Ogg Vorbis, by oggenc)
#   OUT_DIR/audio/*.mp3             the same as MP3 (by lame) when SLOTGAME_SOUNDS_MP3 is on (the
#                                   browser build: browsers without Vorbis decode MP3)
#   OUT_DIR/fonts/*                 copied from assets/fonts (the font and its licence)
#
#   include(cmake/Assets.cmake)
#   slotgame_bake_assets(game_assets ${CMAKE_BINARY_DIR}/assets)
#
# Each picture is baked again only when its SVG changes. The test art_svgs_match_generator
# fails when the committed SVGs no longer match tools/art/make_svgs.py.

get_filename_component(SLOTGAME_ASSET_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../assets" ABSOLUTE)
get_filename_component(SLOTGAME_ART_TOOLS_DIR "${CMAKE_CURRENT_LIST_DIR}/../tools/art" ABSOLUTE)

find_program(SLOTGAME_RSVG_CONVERT rsvg-convert)
find_program(SLOTGAME_OGGENC oggenc)
find_program(SLOTGAME_OPTIPNG optipng)
find_program(SLOTGAME_LAME lame)
option(SLOTGAME_SOUNDS_MP3 "Encode each sound as MP3 too (the browser build)" OFF)
# The art scripts need only the standard library; prefer the system interpreter.
find_program(SLOTGAME_PYTHON3 python3 HINTS /usr/bin)

# Copies every file of assets/<kind> matching <pattern> into OUT_DIR/<kind>; appends the
# copies to the list named by OUT_LIST.
function(_slotgame_copy_assets kind pattern OUT_DIR OUT_LIST)
  file(GLOB sources CONFIGURE_DEPENDS "${SLOTGAME_ASSET_SOURCE_DIR}/${kind}/${pattern}")
  set(copies ${${OUT_LIST}})
  foreach(source IN LISTS sources)
    get_filename_component(file_name "${source}" NAME)
    set(copy "${OUT_DIR}/${kind}/${file_name}")
    add_custom_command(
      OUTPUT "${copy}"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${source}" "${copy}"
      DEPENDS "${source}"
      COMMENT "Copying ${kind}/${file_name}"
      VERBATIM)
    list(APPEND copies "${copy}")
  endforeach()
  set(${OUT_LIST} ${copies} PARENT_SCOPE)
endfunction()

function(slotgame_bake_assets TARGET_NAME OUT_DIR)
  if(NOT SLOTGAME_RSVG_CONVERT)
    message(FATAL_ERROR
      "rsvg-convert was not found. It bakes the game's SVG art into PNG pictures at build time.\n"
      "Install it with: apt-get install librsvg2-bin")
  endif()

  if(NOT SLOTGAME_OGGENC)
    message(FATAL_ERROR
      "oggenc was not found. It encodes the game's sounds as Ogg Vorbis at build time.\n"
      "Install it with: apt-get install vorbis-tools")
  endif()

  if(SLOTGAME_SOUNDS_MP3 AND NOT SLOTGAME_LAME)
    message(FATAL_ERROR
      "lame was not found. It encodes the game's sounds as MP3 for the browser build.\n"
      "Install it with: apt-get install lame")
  endif()

  if(NOT SLOTGAME_OPTIPNG)
    message(FATAL_ERROR
      "optipng was not found. It squeezes the baked PNG pictures (losslessly) at build time.\n"
      "Install it with: apt-get install optipng")
  endif()

  # A build tool, not part of the game: no sanitizers, which would only slow every bake down.
  add_executable(bake_picture "${SLOTGAME_ART_TOOLS_DIR}/bake_picture.cpp"
                              "${SLOTGAME_ART_TOOLS_DIR}/../../platform/sdl/PictureParts.cpp")
  target_include_directories(bake_picture PRIVATE "${SLOTGAME_ART_TOOLS_DIR}/../..")
  target_link_libraries(bake_picture PRIVATE PkgConfig::SDL2)
  target_compile_options(bake_picture PRIVATE -fno-sanitize=all)
  target_link_options(bake_picture PRIVATE -fno-sanitize=all)

  # The art's texts are baked with the game's own font and no other, so every machine bakes
  # the same pictures whatever fonts it has installed.
  file(GLOB art_fonts "${SLOTGAME_ASSET_SOURCE_DIR}/fonts/*.otf")
  set(fontconf "${CMAKE_BINARY_DIR}/fontconfig/fonts.conf")
  file(WRITE "${fontconf}"
       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
       "  <dir>${SLOTGAME_ASSET_SOURCE_DIR}/fonts</dir>\n"
       "  <cachedir>${CMAKE_BINARY_DIR}/fontconfig/cache</cachedir>\n</fontconfig>\n")

  set(manifest "${SLOTGAME_ASSET_SOURCE_DIR}/art.manifest")
  if(NOT EXISTS "${manifest}")
    message(FATAL_ERROR "The bake list ${manifest} is missing; tools/art/make_svgs.py writes it.")
  endif()
  # A new or removed picture changes the bake list: configure again to pick it up.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")

  file(STRINGS "${manifest}" lines)
  set(outputs)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Za-z0-9_]+/[A-Za-z0-9_]+)[ \t]+([1-9][0-9]*)[ \t]+([1-9][0-9]*)$")
      message(FATAL_ERROR "${manifest}: cannot read \"${line}\"; each line is: group/name WIDTH HEIGHT")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(width "${CMAKE_MATCH_2}")
    set(height "${CMAKE_MATCH_3}")
    set(svg "${SLOTGAME_ASSET_SOURCE_DIR}/svg/${name}.svg")
    if(NOT EXISTS "${svg}")
      message(FATAL_ERROR "${manifest} lists ${name}, but ${svg} does not exist.")
    endif()
    set(raw "${CMAKE_BINARY_DIR}/art-raw/${name}.png")
    set(note "${OUT_DIR}/png/${name}.pic")
    get_filename_component(raw_dir "${raw}" DIRECTORY)
    get_filename_component(note_dir "${note}" DIRECTORY)
    file(MAKE_DIRECTORY "${raw_dir}" "${note_dir}")
    add_custom_command(
      OUTPUT "${note}"
      BYPRODUCTS "${raw}"
      COMMAND "${CMAKE_COMMAND}" -E env "FONTCONFIG_FILE=${fontconf}"
              "${SLOTGAME_RSVG_CONVERT}" -w ${width} -h ${height} "${svg}" -o "${raw}"
      COMMAND bake_picture "${raw}" "${OUT_DIR}/png/${name}" "${SLOTGAME_OPTIPNG}"
      DEPENDS "${svg}" ${art_fonts} bake_picture
      COMMENT "Baking ${name} (${width}x${height})"
      VERBATIM)
    list(APPEND outputs "${note}")
  endforeach()

  file(GLOB sounds CONFIGURE_DEPENDS "${SLOTGAME_ASSET_SOURCE_DIR}/audio/*.wav")
  file(MAKE_DIRECTORY "${OUT_DIR}/audio")
  foreach(wav IN LISTS sounds)
    get_filename_component(sound "${wav}" NAME_WE)
    set(ogg "${OUT_DIR}/audio/${sound}.ogg")
    add_custom_command(
      OUTPUT "${ogg}"
      COMMAND "${SLOTGAME_OGGENC}" --quiet --quality=3 --serial=1 "${wav}" -o "${ogg}"
      DEPENDS "${wav}"
      COMMENT "Encoding ${sound}.ogg"
      VERBATIM)
    list(APPEND outputs "${ogg}")
    if(SLOTGAME_SOUNDS_MP3)
      set(mp3 "${OUT_DIR}/audio/${sound}.mp3")
      add_custom_command(
        OUTPUT "${mp3}"
        COMMAND "${SLOTGAME_LAME}" --quiet --noreplaygain -V 6 "${wav}" "${mp3}"
        DEPENDS "${wav}"
        COMMENT "Encoding ${sound}.mp3"
        VERBATIM)
      list(APPEND outputs "${mp3}")
    endif()
  endforeach()

  _slotgame_copy_assets(fonts "*" "${OUT_DIR}" outputs)

  add_custom_target(${TARGET_NAME} ALL DEPENDS ${outputs})

  if(SLOTGAME_PYTHON3)
    add_test(NAME art_svgs_match_generator
             COMMAND "${SLOTGAME_PYTHON3}" "${SLOTGAME_ART_TOOLS_DIR}/make_svgs.py" --check)
  endif()
endfunction()

# The layers, for both builds (the desktop's and the browser's).
#
# Our code: one object library per folder, so the layouts' and records' self-registration always
# links in. Each library compiles against an include root of its own that holds only the folders
# it may use (the layout table in README.md), so an include across the layers fails the build.
function(slotgame_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(folder STREQUAL "platform")
      # The engine layer's own files only: its backends (sdl/, adnet/) are granted by name.
      file(MAKE_DIRECTORY ${root}/platform)
      file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*)
      foreach(file ${files})
        get_filename_component(name ${file} NAME)
        file(CREATE_LINK ${file} ${root}/platform/${name} SYMBOLIC)
      endforeach()
    else()
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# A game folder's library: slotgame_folder(NAME USES folder...); platform comes with every one.
function(slotgame_folder name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES")
  file(GLOB sources CONFIGURE_DEPENDS ${name}/*.cpp)
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC platform)
  slotgame_include_root(${name} ${name} ${ARG_USES})
endfunction()

# The game's folders, each with the folders it may use (the layout table in README.md).
macro(slotgame_game_folders)
  slotgame_folder(state)
  slotgame_folder(engine USES state)
  slotgame_folder(ui)
  slotgame_folder(ads USES ui platform/adnet)
  slotgame_folder(compare USES state engine ui)
  slotgame_folder(slot USES state engine ui ads compare)
  slotgame_folder(bonus USES state ui ads)
  slotgame_folder(shell USES state engine ui ads bonus platform/adnet)
  set(SLOTGAME_FOLDERS state engine ui ads compare slot bonus shell)
endmacro()

# Probes of the layers: each "folder|header|pass" or "folder|header|fail" is a test that compiles
# one include as that folder's library is (against INCLUDE_BASE/<folder>), and passes when the
# header is found, or, for "fail", when it is not.
function(slotgame_layer_probes prefix include_base)
  foreach(probe ${ARGN})
    string(REPLACE "|" ";" parts "${probe}")
    list(GET parts 0 folder)
    list(GET parts 1 header)
    list(GET parts 2 expect)
    string(MAKE_C_IDENTIFIER "${prefix}_${folder}_${header}" id)
    set(source ${CMAKE_BINARY_DIR}/layer-probes/${id}.cpp)
    file(WRITE ${source} "#include \"${header}\"\n")
    add_test(NAME ${prefix}.${folder}.${expect}.${header}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${include_base}/${folder}
                     -I${include_base}/platform ${source})
    if(expect STREQUAL "fail")
      set_tests_properties(${prefix}.${folder}.${expect}.${header} PROPERTIES PASS_REGULAR_EXPRESSION "${header}: No such file")
    endif()
  endforeach()
endfunction()

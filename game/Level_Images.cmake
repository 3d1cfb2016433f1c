# Each level's images (and the menus'), as the art manifest lists them, so that a level's opening can have them
# decoded ahead: writes Level_Images.inc (Level_Registry.cpp includes the table) into the current
# binary folder and puts that folder on `target`'s include path. The desktop and the Android build
# both call it, so the table has one home.
function(care_level_images target root)
  set(table "")
  foreach(manifest menus checkup momeat momcare bath babycare babyeat shared kitchens milk sandwich jigsaw)
    set(tsv ${root}/assets/manifest/${manifest}.tsv)
    set(names "")
    if(EXISTS ${tsv})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tsv})
      file(READ ${tsv} text)
      string(REGEX MATCHALL "\n[^\t\n]+\timage\t" rows "${text}")
      foreach(row ${rows})
        string(REGEX REPLACE "^\n([^\t\n]+)\timage\t$" "\\1" name "${row}")
        string(APPEND names "\"${name}\", ")
      endforeach()
    endif()
    string(APPEND table "    {\"${manifest}\", {${names}}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/Level_Images.inc CONTENT "${table}" @ONLY)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

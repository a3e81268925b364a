# The game's sprite containers. Every assets/sprites/<container>/sprites.txt lists the drawings of
# one container (see assets/sprites/README.md); each drawing is rasterised at its listed size and
# the packer puts them into resources/Sprites/<container>.bytes. Editing a drawing or a manifest
# rebuilds that container only.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_library(sprite_packing STATIC
    tools/sprite_packer/manifest.cpp
    tools/sprite_packer/png_io.cpp
    tools/sprite_packer/sheet.cpp
    tools/sprite_packer/shelf_packing.cpp)
target_include_directories(sprite_packing PUBLIC ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(sprite_packing PUBLIC PkgConfig::SDL2)
asset_tool(sprite_packing)

add_executable(sprite-packer tools/sprite_packer/main.cpp)
target_link_libraries(sprite-packer PRIVATE sprite_packing)
asset_tool(sprite-packer)
# Tests and benchmarks build their containers with the packer's own code.
target_link_libraries(emoji-trio-tests PRIVATE sprite_packing)
target_link_libraries(emoji-trio-bench PRIVATE sprite_packing)

# Reads a manifest into `out`, a list of "num|file.svg|width|height", for the rasteriser; the
# packer reads the rest. A malformed line stops the configuration, naming the file and line.
function(read_sprite_manifest manifest out)
    file(READ ${manifest} content)
    # List separators and brackets would split or join lines.
    foreach(special ";" "[" "]" "\\")
        string(REPLACE "${special}" "?" content "${content}")
    endforeach()
    string(REPLACE "\n" ";" lines "${content}")
    get_filename_component(folder ${manifest} DIRECTORY)
    set(entries "")
    set(line_number 0)
    foreach(line IN LISTS lines)
        math(EXPR line_number "${line_number} + 1")
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        set(number "([0-9]+)")
        set(space "[ \t]+")
        if(NOT line MATCHES "^${number}${space}([^ \t/]+\\.svg)${space}${number}${space}${number}(${space}[0-9]+${space}[0-9]+${space}[0-9]+${space}[0-9]+)?$")
            message(FATAL_ERROR "${manifest}:${line_number}: expected \"<num> <file.svg> <width> "
                "<height> [<left> <bottom> <right> <top>]\", found \"${line}\"")
        endif()
        set(svg ${CMAKE_MATCH_2})
        set(width ${CMAKE_MATCH_3})
        set(height ${CMAKE_MATCH_4})
        if(width EQUAL 0 OR height EQUAL 0)
            message(FATAL_ERROR "${manifest}:${line_number}: a sprite needs a width and a height")
        endif()
        # Pictures are named by the number as the packer spells it: no leading zeros.
        string(LENGTH ${CMAKE_MATCH_1} digits)
        if(digits GREATER 9)
            message(FATAL_ERROR "${manifest}:${line_number}: number ${CMAKE_MATCH_1} is too large")
        endif()
        math(EXPR num ${CMAKE_MATCH_1})
        if(DEFINED line_of_${num})
            message(FATAL_ERROR "${manifest}:${line_number}: number ${num} is already used on "
                "line ${line_of_${num}}")
        endif()
        set(line_of_${num} ${line_number})
        if(NOT EXISTS ${folder}/${svg})
            message(FATAL_ERROR "${manifest}:${line_number}: there is no ${folder}/${svg}")
        endif()
        list(APPEND entries "${num}|${svg}|${width}|${height}")
    endforeach()
    set(${out} ${entries} PARENT_SCOPE)
endfunction()

file(GLOB SPRITE_MANIFESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sprites/*/sprites.txt)
set(SPRITE_CONTAINERS "")
foreach(manifest IN LISTS SPRITE_MANIFESTS)
    # A manifest's lines become build rules, so editing one configures again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
    get_filename_component(folder ${manifest} DIRECTORY)
    get_filename_component(container ${folder} NAME)
    set(pictures_dir ${CMAKE_BINARY_DIR}/assets/sprites/${container})
    read_sprite_manifest(${manifest} entries)

    set(pictures "")
    foreach(entry IN LISTS entries)
        string(REPLACE "|" ";" fields ${entry})
        list(GET fields 0 num)
        list(GET fields 1 svg)
        list(GET fields 2 width)
        list(GET fields 3 height)
        # Named by number: one drawing may be listed at two sizes.
        set(picture ${pictures_dir}/${num}.png)
        add_custom_command(OUTPUT ${picture}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${pictures_dir}
            COMMAND ${RSVG_CONVERT} -w ${width} -h ${height} -o ${picture} ${folder}/${svg}
            DEPENDS ${folder}/${svg}
            COMMENT "Rasterising ${container}/${svg} at ${width} x ${height}"
            VERBATIM)
        list(APPEND pictures ${picture})
    endforeach()

    set(container_file ${CMAKE_BINARY_DIR}/resources/Sprites/${container}.bytes)
    add_custom_command(OUTPUT ${container_file}
        COMMAND sprite-packer ${manifest} ${pictures_dir} ${container_file}
        DEPENDS sprite-packer ${manifest} ${pictures}
        COMMENT "Packing sprite container ${container}"
        VERBATIM)
    list(APPEND SPRITE_CONTAINERS ${container_file})
endforeach()

add_custom_target(sprites ALL DEPENDS ${SPRITE_CONTAINERS})
add_dependencies(emoji-trio sprites)
add_dependencies(emoji-trio-tests sprites)

# Review: every sprite of every built container, with its container and number, in one picture.
# Built when asked for.
add_executable(sprite-contact-sheet EXCLUDE_FROM_ALL tools/contact_sheet/main.cpp)
target_link_libraries(sprite-contact-sheet PRIVATE emoji_forms)
add_custom_target(contact-sheet
    COMMAND sprite-contact-sheet ${CMAKE_BINARY_DIR}/resources/Sprites
            ${CMAKE_BINARY_DIR}/contact-sheet.png
    DEPENDS sprites
    COMMENT "Drawing the contact sheet of the sprite containers into ${CMAKE_BINARY_DIR}/contact-sheet.png"
    VERBATIM)

# The fifteen animated emoji. Every drawing of assets/emoji/parts is rasterised once; the builder
# packs the parts each emoji shows into its atlas and writes its skeleton data, as
# resources/Animations/<name>/<name>_ske.json, _tex.json and _tex.png (assets/emoji/README.md).

# Pixels per armature unit: a face of radius 322 units is 225 pixels wide, about the largest an
# emoji is drawn on a phone screen.
set(EMOJI_PIXELS_PER_UNIT 0.35)

add_executable(emoji-builder
    tools/emoji_builder/main.cpp
    tools/emoji_builder/armature_writer.cpp
    tools/emoji_builder/atlas_sheet.cpp)
target_include_directories(emoji-builder PRIVATE ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(emoji-builder PRIVATE sprite_packing emoji_platform)
asset_tool(emoji-builder)

set(EMOJI_MANIFEST ${PROJECT_SOURCE_DIR}/assets/emoji/emoji.json)
set(EMOJI_PARTS_DIR ${CMAKE_BINARY_DIR}/assets/emoji)
file(GLOB EMOJI_PART_DRAWINGS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/emoji/parts/*.svg)
set(EMOJI_PARTS "")
foreach(drawing IN LISTS EMOJI_PART_DRAWINGS)
    get_filename_component(part ${drawing} NAME_WE)
    set(picture ${EMOJI_PARTS_DIR}/${part}.png)
    add_custom_command(OUTPUT ${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${EMOJI_PARTS_DIR}
        COMMAND ${RSVG_CONVERT} -z ${EMOJI_PIXELS_PER_UNIT} -o ${picture} ${drawing}
        DEPENDS ${drawing}
        COMMENT "Rasterising emoji part ${part}"
        VERBATIM)
    list(APPEND EMOJI_PARTS ${picture})
endforeach()

# The builder writes every emoji at once; the stamp stands for its many outputs.
set(EMOJI_STAMP ${CMAKE_BINARY_DIR}/assets/emoji/built.stamp)
add_custom_command(OUTPUT ${EMOJI_STAMP}
    COMMAND emoji-builder ${EMOJI_MANIFEST} ${EMOJI_PARTS_DIR} ${EMOJI_PIXELS_PER_UNIT}
            ${CMAKE_BINARY_DIR}/resources/Animations
    COMMAND ${CMAKE_COMMAND} -E touch ${EMOJI_STAMP}
    DEPENDS emoji-builder ${EMOJI_MANIFEST} ${EMOJI_PARTS}
    COMMENT "Building the animated emoji"
    VERBATIM)
add_custom_target(animations ALL DEPENDS ${EMOJI_STAMP})
add_dependencies(emoji-trio animations)
add_dependencies(emoji-trio-tests animations)
add_dependencies(emoji-trio-bench animations)

# Review: every emoji drawn by the game at moments of its animation, in one picture. Built when
# asked for.
add_executable(emoji-preview EXCLUDE_FROM_ALL tools/emoji_preview/main.cpp)
target_link_libraries(emoji-preview PRIVATE emoji_forms)
add_custom_target(emoji-preview-sheet
    COMMAND emoji-preview ${CMAKE_BINARY_DIR}/resources ${CMAKE_BINARY_DIR}/emoji-preview.png
    DEPENDS animations
    COMMENT "Drawing the animated emoji into ${CMAKE_BINARY_DIR}/emoji-preview.png"
    VERBATIM)

# Fuzz.cmake defines add_fuzz_target when the fuzz targets are asked for; run it e.g. as
#   ./animation-fuzz -max_total_time=180 new-corpus fuzz/corpus/animation
if(COMMAND add_fuzz_target)
    add_fuzz_target(animation-fuzz fuzz/animation_fuzz.cpp
        src/platform/animation/skeleton_reader.cpp src/platform/animation/texture_atlas.cpp
        src/platform/animation/json_fields.cpp src/platform/animation/animation_player.cpp
        src/platform/animation/easing.cpp src/platform/animation/skeleton_data.cpp
        src/platform/animation/armature_component.cpp)
endif()

# Every emoji at rest, one picture each by kind, for the pieces a broken emoji shatters into:
# the parts put together where the skeleton's set-up pose puts them, drawn at 512 x 512 and
# packed as the sprite container "emoji_faces".
add_executable(emoji-faces tools/emoji_faces/main.cpp)
target_link_libraries(emoji-faces PRIVATE emoji_core pugixml::pugixml nlohmann_json::nlohmann_json)
asset_tool(emoji-faces)
set(EMOJI_FACES_DIR ${CMAKE_BINARY_DIR}/assets/emoji_faces)
set(EMOJI_FACE_DRAWINGS ${EMOJI_FACES_DIR}/sprites.txt)
foreach(kind RANGE 14)
    list(APPEND EMOJI_FACE_DRAWINGS ${EMOJI_FACES_DIR}/${kind}.svg)
endforeach()
add_custom_command(OUTPUT ${EMOJI_FACE_DRAWINGS}
    COMMAND emoji-faces ${EMOJI_MANIFEST} ${PROJECT_SOURCE_DIR}/assets/emoji/parts ${EMOJI_FACES_DIR}
    DEPENDS emoji-faces ${EMOJI_MANIFEST} ${EMOJI_PART_DRAWINGS}
    COMMENT "Drawing every emoji at rest"
    VERBATIM)
set(EMOJI_FACE_PICTURES "")
foreach(kind RANGE 14)
    set(picture ${EMOJI_FACES_DIR}/pictures/${kind}.png)
    add_custom_command(OUTPUT ${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${EMOJI_FACES_DIR}/pictures
        COMMAND ${RSVG_CONVERT} -w 512 -h 512 -o ${picture} ${EMOJI_FACES_DIR}/${kind}.svg
        DEPENDS ${EMOJI_FACES_DIR}/${kind}.svg
        COMMENT "Rasterising emoji at rest ${kind}"
        VERBATIM)
    list(APPEND EMOJI_FACE_PICTURES ${picture})
endforeach()
set(EMOJI_FACES_CONTAINER ${CMAKE_BINARY_DIR}/resources/Sprites/emoji_faces.bytes)
add_custom_command(OUTPUT ${EMOJI_FACES_CONTAINER}
    COMMAND sprite-packer ${EMOJI_FACES_DIR}/sprites.txt ${EMOJI_FACES_DIR}/pictures
            ${EMOJI_FACES_CONTAINER}
    DEPENDS sprite-packer ${EMOJI_FACE_DRAWINGS} ${EMOJI_FACE_PICTURES}
    COMMENT "Packing sprite container emoji_faces"
    VERBATIM)
add_custom_target(emoji-faces-sprites ALL DEPENDS ${EMOJI_FACES_CONTAINER})
add_dependencies(emoji-trio emoji-faces-sprites)
add_dependencies(emoji-trio-tests emoji-faces-sprites)
add_dependencies(emoji-trio-bench emoji-faces-sprites)

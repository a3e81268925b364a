# The game's music and effects, synthesised at build time from the recipes in assets/audio by
# our own tool, tools/audio_synth. One command per clip lets the build render them side by side.

pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

file(GLOB AUDIO_SYNTH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/audio_synth/*.cpp)
list(FILTER AUDIO_SYNTH_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(audio_synth_core STATIC ${AUDIO_SYNTH_SOURCES})
target_include_directories(audio_synth_core PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(audio_synth_core PUBLIC nlohmann_json::nlohmann_json PkgConfig::VORBIS)
asset_tool(audio_synth_core)

add_executable(audio-synth ${PROJECT_SOURCE_DIR}/tools/audio_synth/main.cpp)
target_link_libraries(audio-synth PRIVATE audio_synth_core)
asset_tool(audio-synth)

# Music is long and goes out as OGG; effects are short and exact as WAV, so that the looping
# ones loop to the sample.
set(AUDIO_CLIPS)
foreach(folder music effects)
    if(folder STREQUAL "music")
        set(extension ogg)
    else()
        set(extension wav)
    endif()
    file(GLOB recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/audio/${folder}/*.json)
    foreach(recipe IN LISTS recipes)
        get_filename_component(name ${recipe} NAME_WE)
        set(clip ${CMAKE_BINARY_DIR}/resources/Audio/${folder}/${name}.${extension})
        add_custom_command(OUTPUT ${clip}
            COMMAND audio-synth ${recipe} ${clip}
            DEPENDS audio-synth ${recipe}
            COMMENT "Synthesising Audio/${folder}/${name}"
            VERBATIM)
        list(APPEND AUDIO_CLIPS ${clip})
    endforeach()
endforeach()

add_custom_target(audio_clips ALL DEPENDS ${AUDIO_CLIPS})
add_dependencies(emoji-trio audio_clips)
add_dependencies(emoji-trio-tests audio_clips)
# The tests decode what the encoder wrote.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_link_libraries(emoji-trio-tests PRIVATE audio_synth_core PkgConfig::VORBISFILE)

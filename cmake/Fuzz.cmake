# Fuzz targets for the loaders of outside bytes (clang's libFuzzer). Each is built from its entry
# point and the game sources it exercises, so that those carry the coverage the fuzzer steers by;
# configure a clang tree with -DCMAKE_CXX_COMPILER=clang++ -DEMOJI_TRIO_FUZZ=ON and run e.g.
#   ./ozpng-fuzz -max_total_time=180 new-corpus fuzz/corpus/ozpng

option(EMOJI_TRIO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(CMAKE_CXX_COMPILER_ID MATCHES Clang AND EMOJI_TRIO_FUZZ)
    # Every fuzz target, so that scripts/fuzz.sh builds them all and nothing else.
    add_custom_target(fuzz)
    # A target of its sources alone, which link what they need.
    function(add_bare_fuzz_target name)
        add_executable(${name} ${ARGN})
        add_dependencies(fuzz ${name})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    endfunction()
    # A target on the platform layer, as the game's loaders are.
    function(add_fuzz_target name)
        add_bare_fuzz_target(${name} ${ARGN})
        target_link_libraries(${name} PRIVATE emoji_platform)
        # The sources it is built from see the headers of their layers.
        target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/layers/emoji_core
            ${CMAKE_BINARY_DIR}/layers/emoji_forms)
    endfunction()

    add_fuzz_target(ozpng-fuzz fuzz/ozpng_fuzz.cpp src/forms/ozpng_reader.cpp)
    add_fuzz_target(config-fuzz fuzz/config_fuzz.cpp src/core/helper_config.cpp
        src/core/config_integer.cpp src/core/config_limits.cpp src/core/json_text.cpp
        ${CMAKE_BINARY_DIR}/generated/shipped_config.cpp)
    add_fuzz_target(strings-fuzz fuzz/strings_fuzz.cpp src/core/localization_manager.cpp
        src/core/helper_language.cpp src/core/json_text.cpp src/core/progress_store.cpp
        src/core/messanger.cpp)
    add_fuzz_target(store-fuzz fuzz/store_fuzz.cpp src/platform/store/key_value_store.cpp)
    add_fuzz_target(adverts-fuzz fuzz/adverts_fuzz.cpp src/platform/sdk/ad_campaign.cpp)
    file(GLOB FORM_SOURCES CONFIGURE_DEPENDS src/forms/*.cpp)
    add_fuzz_target(form-fuzz fuzz/form_fuzz.cpp ${FORM_SOURCES})
    target_link_libraries(form-fuzz PRIVATE emoji_core pugixml::pugixml)
    # The scores server's reading of requests, on a store in memory: the scores' sources and
    # their libraries, without the game.
    add_bare_fuzz_target(scores-fuzz fuzz/scores_fuzz.cpp src/scores/scores_api.cpp
        src/scores/scores_protocol.cpp src/scores/score_store.cpp src/scores/sqlite_database.cpp
        src/scores/rate_limiter.cpp src/scores/token.cpp)
    target_include_directories(scores-fuzz PRIVATE ${CMAKE_BINARY_DIR}/layers/emoji_scores)
    target_link_libraries(scores-fuzz PRIVATE SQLite::SQLite3 nlohmann_json::nlohmann_json
        PkgConfig::HTTPLIB OpenSSL::Crypto Threads::Threads)
endif()

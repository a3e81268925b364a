# `cmake --install` lays the game out as a desktop game: the program in bin/, its resources in
# share/emoji-trio/resources (where the program looks when none lie beside it), a desktop entry,
# icons at the usual sizes rasterised from the splash's face, and an AppStream metainfo file; and
# the scores server in bin/ with a systemd unit for it.

include(GNUInstallDirs)

set(EMOJI_TRIO_APP_ID "org.emojitrio.EmojiTrio" CACHE STRING
    "The reverse-DNS id of the desktop entry, the icons and the metainfo")
set(EMOJI_TRIO_HOMEPAGE "https://emojitrio.org/" CACHE STRING "The game's home page")
set(EMOJI_TRIO_SCREENSHOTS "${EMOJI_TRIO_HOMEPAGE}screenshots" CACHE STRING
    "Where the metainfo's screenshots (those of docs/screenshots) are published")
set(EMOJI_TRIO_RELEASE_DATE "2026-12-31" CACHE STRING "The date of the release, YYYY-MM-DD")
set(EMOJI_TRIO_SYSTEMD_UNIT_DIR "lib/systemd/system" CACHE STRING
    "Where the scores server's systemd unit goes, below the prefix")

set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
configure_file(assets/desktop/emoji-trio.desktop.in
               ${desktop_out}/${EMOJI_TRIO_APP_ID}.desktop @ONLY)
configure_file(assets/desktop/emoji-trio.metainfo.xml.in
               ${desktop_out}/${EMOJI_TRIO_APP_ID}.metainfo.xml @ONLY)

set(icon_art ${PROJECT_SOURCE_DIR}/assets/sprites/logo/face.svg)
set(EMOJI_TRIO_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icons)
foreach(size IN LISTS EMOJI_TRIO_ICON_SIZES)
    set(icon ${desktop_out}/icons/${size}x${size}/${EMOJI_TRIO_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${icon_art}
        DEPENDS ${icon_art}
        COMMENT "Icon ${size}x${size}")
    list(APPEND icons ${icon})
    install(FILES ${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icons})

install(TARGETS emoji-trio emoji-trio-scores RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Written at install time, so that the unit names the server where --prefix put it.
install(CODE "
    set(EMOJI_TRIO_SCORES_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/emoji-trio-scores\")
    configure_file(\"${PROJECT_SOURCE_DIR}/assets/desktop/emoji-trio-scores.service.in\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${EMOJI_TRIO_SYSTEMD_UNIT_DIR}/emoji-trio-scores.service\"
        @ONLY)
    message(STATUS \"Installing: \${CMAKE_INSTALL_PREFIX}/${EMOJI_TRIO_SYSTEMD_UNIT_DIR}/emoji-trio-scores.service\")
")
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/emoji-trio/resources)
install(FILES ${icon_art} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${EMOJI_TRIO_APP_ID}.svg)
install(FILES ${desktop_out}/${EMOJI_TRIO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_out}/${EMOJI_TRIO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_test(NAME Install.LaysTheGameOutAsADesktopGame
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_install.sh ${CMAKE_BINARY_DIR})

# A player's copy of the game: `cmake --install <build> --prefix DIR` puts the stripped binary in
# DIR/bin and what it loads in DIR/share/tincan, where the binary looks first (app/InstallLayout).
# Left in the repository: the scripted inputs and the demo and widget-gallery scenes that only
# developers and tests drive, and the three-star proofs that only the campaign test and the level
# tools replay.
set(_data "${TINCAN_INSTALL_DATA_DIR}")
install(TARGETS tincan RUNTIME DESTINATION bin)
# Stripped on every install, not only with --strip: the symbols are a developer's, not a player's.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tincan\"
                              COMMAND_ERROR_IS_FATAL ANY)")
install(DIRECTORY "${TINCAN_CONTENT_DIR}/" DESTINATION "${_data}/content"
        REGEX "/(input|solutions)$" EXCLUDE
        REGEX "/scenes/(demo|ui-gallery)\\.json$" EXCLUDE)
install(DIRECTORY "${TINCAN_GENERATED_DIR}/fonts" "${TINCAN_GENERATED_DIR}/textures"
        DESTINATION "${_data}/generated")
# Sounds ship as Ogg Vorbis; a stale WAV from an older build is never read.
install(DIRECTORY "${TINCAN_GENERATED_DIR}/sounds" DESTINATION "${_data}/generated"
        FILES_MATCHING PATTERN "*.ogg")

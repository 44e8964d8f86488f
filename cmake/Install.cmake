# A player's copy of the game: `cmake --install <build> --prefix DIR` puts the stripped binary in
# DIR/bin and what it loads in DIR/share/tincan, where the binary looks first (app/InstallLayout).
# Left in the repository: the scripted inputs and the demo and widget-gallery scenes that only
# developers and tests drive. The three-star proofs ship: SHOW ME plays them.
# Folders the install makes are 0755 whatever the umask, as a package's folders must be.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(_data "${TINCAN_INSTALL_DATA_DIR}")
install(TARGETS tincan RUNTIME DESTINATION bin)
# Stripped on every install, not only with --strip: the symbols are a developer's, not a player's.
# The compiler's .comment notes go too, as Debian's own packaging strips them.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" -R .comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tincan\"
                              COMMAND_ERROR_IS_FATAL ANY)")
install(DIRECTORY "${TINCAN_CONTENT_DIR}/" DESTINATION "${_data}/content"
        REGEX "/input$" EXCLUDE
        REGEX "/scenes/(demo|ui-gallery)\\.json$" EXCLUDE)
install(DIRECTORY "${TINCAN_GENERATED_DIR}/fonts" "${TINCAN_GENERATED_DIR}/textures"
        DESTINATION "${_data}/generated")
# Sounds ship as Ogg Vorbis; a stale WAV from an older build is never read.
install(DIRECTORY "${TINCAN_GENERATED_DIR}/sounds" DESTINATION "${_data}/generated"
        FILES_MATCHING PATTERN "*.ogg")

# What a desktop shows of the game: the launcher entry, its icon at every size of the icon theme
# (drawn by the asset generator), the software centre's description, the manual page, and the
# copyright and changelog a Debian package carries. Pages are compressed as Debian wants them:
# gzip at its best, without a name or time stamp, so a rebuild gives the same bytes.
set(_packaging "${PROJECT_SOURCE_DIR}/packaging")
set(_docs "${CMAKE_BINARY_DIR}/packaging")
foreach(_page tincan.6 changelog)
  add_custom_command(OUTPUT "${_docs}/${_page}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_docs}"
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh "${_packaging}/${_page}" "${_docs}/${_page}.gz"
    DEPENDS "${_packaging}/${_page}"
    VERBATIM)
endforeach()
add_custom_target(tincan_docs ALL DEPENDS "${_docs}/tincan.6.gz" "${_docs}/changelog.gz")
install(FILES "${_packaging}/tincan.desktop" DESTINATION share/applications)
install(FILES "${_packaging}/com.tincanalley.game.metainfo.xml" DESTINATION share/metainfo)
install(DIRECTORY "${TINCAN_GENERATED_DIR}/icons/" DESTINATION share/icons)
install(FILES "${_docs}/tincan.6.gz" DESTINATION share/man/man6)
install(FILES "${_packaging}/copyright" "${_docs}/changelog.gz" DESTINATION share/doc/tincan)

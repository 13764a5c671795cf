# Install rules (GNUInstallDirs): the programs to bin/, the catalogue and the manual to
# share/nvc11/; on Linux the desktop entry, AppStream metadata, icons, manual pages and bash
# completion, on Windows the Qt libraries beside the programs.
set(NVC_DATA_DIR ${CMAKE_INSTALL_DATADIR}/nvc11)

install(TARGETS nvc11-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program nvc11 nvc11-radio)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/res/language.sys DESTINATION ${NVC_DATA_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/res/help DESTINATION ${NVC_DATA_DIR})

if(UNIX)
  install(FILES ${CMAKE_SOURCE_DIR}/res/org.nvc11.nvc11.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${NVC_METADATA_DIR}/org.nvc11.nvc11.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 48 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/res/icons/nvc11-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME nvc11.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/res/icons/nvc11.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/res/completion/nvc11-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

  # Manual pages and the package's changelog are installed compressed, as Debian wants them.
  find_program(NVC_GZIP gzip REQUIRED)
  set(NVC_COMPRESSED)
  foreach(page nvc11 nvc11-cli nvc11-radio)
    list(APPEND NVC_COMPRESSED ${CMAKE_SOURCE_DIR}/res/man/${page}.1=${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  endforeach()
  list(APPEND NVC_COMPRESSED ${NVC_METADATA_DIR}/changelog=${CMAKE_BINARY_DIR}/doc/changelog.gz)
  set(NVC_COMPRESSED_OUTPUTS)
  foreach(pair ${NVC_COMPRESSED})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 source)
    list(GET pair 1 output)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${NVC_GZIP} -9nc ${source} > ${output}
      DEPENDS ${source} VERBATIM)
    list(APPEND NVC_COMPRESSED_OUTPUTS ${output})
  endforeach()
  add_custom_target(nvc_compressed_docs ALL DEPENDS ${NVC_COMPRESSED_OUTPUTS})
  foreach(page nvc11 nvc11-cli nvc11-radio)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  install(FILES ${NVC_METADATA_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

if(WIN32)
  # windeployqt copies the Qt libraries, plugins (the platform, the serial port's) and Qt's
  # own translations beside the installed programs, so that the installed folder (and the
  # installer CPack makes of it) runs on a machine without Qt.
  find_program(NVC_WINDEPLOYQT windeployqt HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
  set(NVC_DEPLOYED_PROGRAMS nvc11-cli.exe)
  if(TARGET nvc11)
    list(APPEND NVC_DEPLOYED_PROGRAMS nvc11.exe)
  endif()
  foreach(program ${NVC_DEPLOYED_PROGRAMS})
    install(CODE "
      set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      message(STATUS \"windeployqt: \${bin}/${program}\")
      execute_process(COMMAND \"${NVC_WINDEPLOYQT}\" \"\${bin}/${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
  # Visual C++'s runtime beside the programs (windeployqt brings MinGW's).
  if(MSVC)
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
    include(InstallRequiredSystemLibraries)
  endif()
endif()

# What `cmake --install` and the Debian package install: the host, the module, its compiled texts, the
# database's scripts and its admin command, the desktop entry and the manual pages. Tests and benchmarks
# install nothing.

install(TARGETS qalta-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Symbols bound at load, relocations read-only after it: Debian's hardening of what it installs.
target_link_options(qalta-host PRIVATE -Wl,-z,relro,-z,now)
if(TARGET qalta_compras)
    target_link_options(qalta_compras PRIVATE -Wl,-z,relro,-z,now)
    # Shared libraries are not executable files (Debian policy 10.2).
    install(TARGETS qalta_compras LIBRARY DESTINATION ${QALTA_INSTALL_MODULEDIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/translations/ DESTINATION ${QALTA_INSTALL_DATADIR}/translations
        FILES_MATCHING PATTERN "*.qm" PATTERN CMakeFiles EXCLUDE)

# The versioned database: its migrations and demo data, and the command that applies them. OPTIONAL: the
# rules hold while a checkout has only part of them.
install(DIRECTORY database/migrations database/demo DESTINATION ${QALTA_INSTALL_DATADIR}/database OPTIONAL)
install(PROGRAMS database/qalta-db DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)

install(FILES packaging/qalta-host.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/qalta-host.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/copyright DESTINATION ${QALTA_INSTALL_DOCDIR})

# Debian keeps manual pages and changelogs compressed, without a timestamp (gzip -n) so that two builds of
# one version give the same package.
function(qalta_gzip_file source output)
    get_filename_component(name ${output} NAME)
    add_custom_command(OUTPUT ${output} COMMAND sh -c "gzip -9nc \"$0\" >\"$1\"" ${source} ${output}
        DEPENDS ${source} COMMENT "Compressing ${name}" VERBATIM)
endfunction()

set(docs ${CMAKE_BINARY_DIR}/packaging)
set(compressed)
foreach(page qalta-host.1 qalta-db.1)
    configure_file(packaging/${page}.in ${docs}/${page} @ONLY)
    qalta_gzip_file(${docs}/${page} ${docs}/${page}.gz)
    list(APPEND compressed ${docs}/${page}.gz)
    install(FILES ${docs}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Made from CHANGELOG.md, whose newest release must be this version.
add_custom_command(OUTPUT ${docs}/changelog
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/debian-changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md
            ${QALTA_PACKAGE_NAME} ${PROJECT_VERSION} ${QALTA_PACKAGE_MAINTAINER} ${docs}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/debian-changelog
    COMMENT "Writing the Debian changelog" VERBATIM)
qalta_gzip_file(${docs}/changelog ${docs}/changelog.gz)
list(APPEND compressed ${docs}/changelog.gz)
install(FILES ${docs}/changelog.gz DESTINATION ${QALTA_INSTALL_DOCDIR})

add_custom_target(qalta_packaging_docs ALL DEPENDS ${compressed})

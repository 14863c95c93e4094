# Where lupdate looks for the interface's texts, and how: every source of the
# window and of the experiment layer, whose texts the window shows (marked
# with InterfaceText and INTERFACE_TEXT_NOOP, experiment/InterfaceText.h), and
# the window's program. The same list and options serve both the target that
# updates translations/*.ts and the test that checks them; the .ts files keep
# no source locations, so that they change only when a text does.
file(GLOB_RECURSE translated_sources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h
     ${PROJECT_SOURCE_DIR}/app/experiment/src/*.cpp
     ${PROJECT_SOURCE_DIR}/app/experiment/include/*.h)
list(APPEND translated_sources ${PROJECT_SOURCE_DIR}/app/ProgramWindow.cpp)
list(SORT translated_sources)
set(lupdate_list ${CMAKE_CURRENT_BINARY_DIR}/translated_sources.lst)
list(TRANSFORM translated_sources APPEND "\n" OUTPUT_VARIABLE lines)
string(JOIN "" lines "-I${CMAKE_CURRENT_SOURCE_DIR}/include\n"
       "-I${PROJECT_SOURCE_DIR}/app/experiment/include\n" ${lines})
file(CONFIGURE OUTPUT ${lupdate_list} CONTENT "${lines}")
set(lupdate_options -silent -locations none -no-obsolete -source-language ru -target-language en
    -tr-function-alias translate+=InterfaceText,QT_TRANSLATE_NOOP+=INTERFACE_TEXT_NOOP)

# After changing a text: cmake --build --preset dev --target update_translations,
# then translate the entries it marks unfinished in translations/*.ts.
add_custom_target(update_translations
  COMMAND Qt6::lupdate ${lupdate_options} @${lupdate_list} -ts ${translation_files}
  COMMENT "Updating the interface's translations from the sources"
  VERBATIM)

if(BUILD_TESTING)
  # Fails when a translation file is not what lupdate makes of the sources (a
  # text added, changed or removed without update_translations) or has an
  # entry still unfinished.
  foreach(ts IN LISTS translation_files)
    get_filename_component(name ${ts} NAME_WE)
    add_test(NAME window.translations.${name}
             COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DLIST=${lupdate_list}
                     "-DOPTIONS=${lupdate_options}" -DTS=${ts}
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/translations-check/${name}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckTranslation.cmake)
    set_tests_properties(window.translations.${name} PROPERTIES LABELS window)
  endforeach()
endif()

# Runs lupdate over the sources into a copy of the translation file TS and
# fails when the copy differs from TS or has an unfinished entry. Set by the
# test: LUPDATE, LIST (lupdate's list of sources), OPTIONS, TS, WORK (a folder
# of its own).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${LIST} -ts ${copy}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()
file(READ ${TS} kept)
file(READ ${copy} made)
if(NOT kept STREQUAL made)
  execute_process(COMMAND diff -u ${TS} ${copy} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "${TS} is not what lupdate makes of the sources; build the target "
                      "update_translations and translate what it adds:\n${difference}")
endif()
string(REGEX MATCHALL "type=\"unfinished\"" unfinished "${made}")
list(LENGTH unfinished count)
if(NOT count EQUAL 0)
  # The sources of those entries, for the message.
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" entries
         "${made}")
  string(REGEX REPLACE "[ \n]*<translation type=\"unfinished\"" "" entries "${entries}")
  list(JOIN entries "\n" entries)
  message(FATAL_ERROR "${TS} has ${count} unfinished entries:\n${entries}")
endif()
message(STATUS "${name}: every entry translated, as lupdate makes it")

# cmake -DLUPDATE=... -DSOURCES=src -DTS=stakora_en.ts -DOUT=copy.ts -P CheckTranslations.cmake
# Brings the sources' texts into a copy of the translations and fails when
# one of them has no translation yet, naming it.
configure_file(${TS} ${OUT} COPYONLY)
execute_process(COMMAND ${LUPDATE} -no-obsolete -locations none ${SOURCES} -ts ${OUT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(READ ${OUT} content)
string(REGEX MATCHALL "<source>([^<]|<byte[^>]*>)*</source>[ \r\n]*<translation type=\"unfinished\"" unfinished "${content}")
string(REGEX MATCHALL "<translation type=\"unfinished\"" marks "${content}")
list(LENGTH marks count)
if(count GREATER 0)
  string(REPLACE ";" "\n" list "${unfinished}")
  message(FATAL_ERROR "${count} texts without English in ${TS} (cmake --build build --target update_translations, "
                      "then translate them):\n${list}")
endif()
message(STATUS "every text has its English translation")

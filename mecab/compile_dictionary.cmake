# cmake -DDICT_INDEX=... -DSOURCE=... -DOUTPUT=... -P compile_dictionary.cmake
# Compiles the EUC-JP IPA dictionary sources into a CP932 binary dictionary in
# OUTPUT and copies its dicrc there; prints mecab-dict-index's output only when
# it fails.
if(NOT EXISTS "${DICT_INDEX}")
  message(FATAL_ERROR "mecab-dict-index not found (install mecab-utils)")
endif()
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(
  COMMAND "${DICT_INDEX}" -d "${SOURCE}" -o "${OUTPUT}" -f EUC-JP -t CP932
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mecab-dict-index failed (${status}):\n${output}")
endif()
file(COPY_FILE "${SOURCE}/dicrc" "${OUTPUT}/dicrc")

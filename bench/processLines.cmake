# processLines over 200 lines of Japanese prose against a shell loop of the
# same MeCab runs, pair by pair, in a work folder in the current directory.
add_executable(processLines_bench ${CMAKE_CURRENT_LIST_DIR}/processLines_bench.cpp)
target_link_libraries(processLines_bench PRIVATE nuradic)
add_dependencies(processLines_bench mecab_dictionary)
target_compile_definitions(processLines_bench PRIVATE
  KIRANOWA_MECAB_FOLDER="${CMAKE_BINARY_DIR}/mecab")

# processLines over a 200-line text against 200 runs of the same MeCab
# launcher from a shell loop.
add_executable(processLines_bench ${CMAKE_CURRENT_LIST_DIR}/processLines_bench.cpp)
target_link_libraries(processLines_bench PRIVATE nuradic)
add_dependencies(processLines_bench mecab_dictionary)
target_compile_definitions(processLines_bench PRIVATE
  KIRANOWA_MECAB_FOLDER="${CMAKE_BINARY_DIR}/mecab")

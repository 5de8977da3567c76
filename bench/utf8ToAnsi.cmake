# utf8ToAnsi (one conversion per character) against one iconv() call over the same text.
add_executable(utf8ToAnsi_bench ${CMAKE_CURRENT_LIST_DIR}/utf8ToAnsi_bench.cpp)
target_link_libraries(utf8ToAnsi_bench PRIVATE pmklog)

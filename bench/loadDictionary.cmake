# Loading a 1,000,000-line "system.dic" against only reading it and cutting it into lines.
add_executable(loadDictionary_bench ${CMAKE_CURRENT_LIST_DIR}/loadDictionary_bench.cpp)
target_link_libraries(loadDictionary_bench PRIVATE dictionary testing_support)

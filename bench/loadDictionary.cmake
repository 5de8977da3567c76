# Loading a realistic 1,000,000-line "system.dic" (and the generated one at
# data/system.dic beside the program, when it is there) against reading it and
# cutting it into lines and fields.
add_executable(loadDictionary_bench ${CMAKE_CURRENT_LIST_DIR}/loadDictionary_bench.cpp)
target_link_libraries(loadDictionary_bench PRIVATE dictionary testing_support)

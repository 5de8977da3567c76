# The progress window's word loop over 2,000 words found locally, in words per second.
add_executable(wordLoop_bench ${CMAKE_CURRENT_LIST_DIR}/wordLoop_bench.cpp)
target_link_libraries(wordLoop_bench PRIVATE dictionary testing_support)

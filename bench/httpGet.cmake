# httpGet of a 4 MiB body from a loopback server against curl fetching it from the same server.
add_executable(httpGet_bench ${CMAKE_CURRENT_LIST_DIR}/httpGet_bench.cpp)
target_link_libraries(httpGet_bench PRIVATE htmlget testing_support)

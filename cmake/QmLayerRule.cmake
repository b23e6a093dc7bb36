# qm_add_layer(<target> <folder> [BELOW <layer targets>...])
#
# One static library over the sources of one folder. A layer sees its own headers and those
# of the layers it links, nothing else: a folder's headers are reached only through an
# include root of its own (<build>/layers/<folder>) that holds one link, <folder> -> the
# source folder. So an include that points upward, or sideways between siblings, fails to
# compile, naming the file and line. Includes are written from the tree's root
# ("core/dsp/QmPhasor.h"), never with "..".
function(qm_add_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "BELOW")

    set(root "${CMAKE_CURRENT_BINARY_DIR}/layers/${folder}")
    # A nested folder ("dormant/core") keeps its path under its root.
    get_filename_component(linkParent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${linkParent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${layer_BELOW})
endfunction()

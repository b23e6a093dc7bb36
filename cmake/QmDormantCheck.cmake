# What every shipped target links, all the way down, written where the dormant library's
# isolation test reads it: one line per target, the target's name first. Only targets
# are followed (system libraries and flags are left out); "$<LINK_ONLY:x>" counts as x.
function(qm_write_link_closures file)
    set(lines)

    foreach(root IN LISTS ARGN)
        if(NOT TARGET ${root})
            continue()
        endif()

        set(pending ${root})
        set(seen)

        while(pending)
            list(POP_FRONT pending t)
            get_target_property(real ${t} ALIASED_TARGET)
            if(real)
                set(t ${real})
            endif()

            if(t IN_LIST seen)
                continue()
            endif()

            list(APPEND seen ${t})

            foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
                get_target_property(libs ${t} ${property})
                if(NOT libs)
                    continue()
                endif()

                foreach(lib IN LISTS libs)
                    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
                    if(TARGET "${lib}")
                        list(APPEND pending "${lib}")
                    endif()
                endforeach()
            endforeach()
        endwhile()

        list(JOIN seen " " closure)
        list(APPEND lines "${closure}")
    endforeach()

    list(JOIN lines "\n" text)
    file(GENERATE OUTPUT "${file}" CONTENT "${text}\n")
endfunction()

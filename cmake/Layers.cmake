# The layers, kept: the cores know no Qt and no system, the socket layer no
# widgets, and only a backend folder names a system's headers. A break fails
# the configure, naming where it is.

# Fails when target reaches a link matching forbidden, naming the path it
# came by.
function(lanchat_forbid_links target forbidden)
  set(pending ${target})
  set(seen)
  while(NOT "${pending}" STREQUAL "")
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    set(links)
    foreach(property INTERFACE_LINK_LIBRARIES LINK_LIBRARIES)
      get_target_property(values ${current} ${property})
      if(values)
        list(APPEND links ${values})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "${forbidden}")
        message(FATAL_ERROR "${target} must not link ${link} (through ${current})")
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
endfunction()

# Fails when a source outside a backend folder (qt/, posix/, win32/)
# includes a header of Qt, POSIX or glibc, or Windows.
function(lanchat_forbid_system_includes)
  set(system_header
      "#[ \t]*include[ \t]*<(Q[A-Za-z]*|unistd\\.h|sys/[^>]*|fcntl\\.h|arpa/[^>]*|netinet/[^>]*|netdb\\.h|ifaddrs\\.h|net/if\\.h|iconv\\.h|malloc\\.h|argon2\\.h|signal\\.h|pthread\\.h|dlfcn\\.h|poll\\.h|windows\\.h|winsock2?\\.h|ws2tcpip\\.h|iphlpapi\\.h|shlobj\\.h|commctrl\\.h|commdlg\\.h)>")
  foreach(folder protocol platform server client resources)
    file(GLOB_RECURSE sources RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
      if(source MATCHES "/(qt|posix|win32)/")
        continue()
      endif()
      file(STRINGS ${PROJECT_SOURCE_DIR}/${source} hits REGEX "${system_header}")
      if(hits)
        list(GET hits 0 hit)
        message(FATAL_ERROR "${source} is outside a backend folder but has: ${hit}")
      endif()
    endforeach()
  endforeach()
endfunction()

# The window's module maps its code from the file as it runs, and each page
# it faults in brings the up to 64 KiB around it along. Code that runs at
# start, spread over the whole text, makes most of the text resident. The
# functions listed in start_order.txt (bench/record_start_order.sh records
# them) go first in the text, in their order. Each function has a section
# of its own (-ffunction-sections); the link takes the linker's own script,
# as it prints it for the module's options, with the list put at the head
# of its .text. A listed name that no longer exists matches nothing, which
# only costs memory; a linker without such a script (or one that fails with
# it) links as before.
option(TABULON_START_ORDER "Place the window's start code together" ON)

function(tabulon_start_order target list)
  if(NOT TABULON_START_ORDER OR NOT EXISTS ${list})
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}_start_order)
  file(MAKE_DIRECTORY ${work})

  # The options that choose the linker's script: the module's, as far as
  # they are known here.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  separate_arguments(flags UNIX_COMMAND
    "${CMAKE_MODULE_LINKER_FLAGS} ${CMAKE_MODULE_LINKER_FLAGS_${type}}")
  get_target_property(options ${target} LINK_OPTIONS)
  foreach(option IN LISTS options)
    if(option AND NOT option MATCHES "\\$<")
      list(APPEND flags ${option})
    endif()
  endforeach()
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -shared ${flags} -Wl,--verbose -o ${work}/probe.so
    OUTPUT_VARIABLE verbose ERROR_QUIET RESULT_VARIABLE result)
  set(text_head "\n  .text           :\n  {\n")
  string(FIND "${verbose}" "\n==================================================\n" begin)
  string(FIND "${verbose}" "${text_head}" at)
  if(NOT result EQUAL 0 OR begin EQUAL -1 OR at EQUAL -1)
    message(STATUS "${target}: no linker script to order the start code in; left as linked")
    return()
  endif()
  string(LENGTH "\n==================================================\n" marker)
  math(EXPR begin "${begin} + ${marker}")
  string(FIND "${verbose}" "\n==================================================" end REVERSE)
  math(EXPR length "${end} - ${begin} + 1")
  string(SUBSTRING "${verbose}" ${begin} ${length} default)

  # Names as the compiler makes them; comments and anything else are left out.
  file(STRINGS ${list} names REGEX "^[A-Za-z_][A-Za-z0-9_.$]*$")
  # The toolchain's own code that runs at load (frame_dummy, atexit) has no
  # section of its own.
  set(order "    /* The window's start code, from start_order.txt. */\n")
  string(APPEND order "    *crtbeginS.o(.text)\n    *libc_nonshared.a:*(.text)\n")
  foreach(name IN LISTS names)
    # A static constructor's section is .text.startup.NAME.
    string(APPEND order "    *(.text.${name} .text.startup.${name})\n")
  endforeach()
  string(REPLACE "${text_head}" "${text_head}${order}" script "${default}")

  # Tried on an empty module first: a script this linker refuses is not used.
  set(ld ${CMAKE_CURRENT_BINARY_DIR}/${target}_start_order.ld)
  file(WRITE ${work}/try.ld "${script}")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -shared ${flags} -Wl,-T,${work}/try.ld -o ${work}/probe.so
    OUTPUT_QUIET ERROR_VARIABLE refused RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(STATUS "${target}: the linker refused the start order (${refused}); left as linked")
    return()
  endif()
  # Written only when it changes, so that an unchanged list relinks nothing.
  set(old "")
  if(EXISTS ${ld})
    file(READ ${ld} old)
  endif()
  if(NOT old STREQUAL script)
    file(WRITE ${ld} "${script}")
  endif()
  target_link_options(${target} PRIVATE "LINKER:-T,${ld}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ld})
endfunction()

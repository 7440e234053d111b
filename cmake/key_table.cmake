# The keys the game takes (docs/keys.txt) as the help page's table rows
# (WB_KEYS_HTML), the manual page's KEYS paragraphs (WB_KEYS_MAN) and the
# README's table (WB_KEYS_MARKDOWN, also written to keys.md in the build for
# the test that holds the README to it): one list, so all three say the same.
function(wb_key_tables)
  set(source ${CMAKE_SOURCE_DIR}/docs/keys.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} content)
  # A semicolon would split the list of lines; it is put back in each row.
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(html "")
  set(man "")
  set(markdown "| Key or action | What it does |\n|---|---|\n")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REPLACE "<semicolon>" ";" line "${line}")
    if(NOT line MATCHES "^([^|]*[^ |]) \\| ([^|]+)$")
      message(FATAL_ERROR "docs/keys.txt: a row is \"keys | what they do\", not: ${line}")
    endif()
    set(keys "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")

    set(row "<tr><td>${keys}</td><td>${text}</td></tr>")
    string(REPLACE "&" "&amp;" row "${row}")
    string(REGEX REPLACE "\\[([^]]+)\\]" "<kbd>\\1</kbd>" row "${row}")
    string(APPEND html "    ${row}\n")

    string(REGEX REPLACE "\\[([^]]+)\\]" "\\1" tag "${keys}")
    string(REGEX REPLACE "\\[([^]]+)\\]" "\\\\fB\\1\\\\fR" body "${text}")
    string(APPEND man ".TP\n.B ${tag}\n${body}\n")

    string(REGEX REPLACE "\\[([^]]+)\\]" "\\1" plain "| ${keys} | ${text} |")
    string(APPEND markdown "${plain}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" html "${html}")
  string(REGEX REPLACE "\n$" "" man "${man}")
  file(WRITE ${CMAKE_BINARY_DIR}/keys.md "${markdown}")
  set(WB_KEYS_HTML "${html}" PARENT_SCOPE)
  set(WB_KEYS_MAN "${man}" PARENT_SCOPE)
  set(WB_KEYS_MARKDOWN "${markdown}" PARENT_SCOPE)
endfunction()

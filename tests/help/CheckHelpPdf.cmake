# Checks the built help file: a well-formed PDF whose text carries the title, every heading in
# its order, and the facts a user comes to it for.
#   cmake -DPDF=Help.pdf -DPDFTOTEXT=pdftotext -DPDFINFO=pdfinfo -P CheckHelpPdf.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${PDF}")
  message(FATAL_ERROR "no help file at ${PDF}")
endif()
file(READ "${PDF}" head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d")  # %PDF-
  message(FATAL_ERROR "${PDF} does not start as a PDF file (bytes ${head})")
endif()

# The reader tools complain on stderr about anything malformed, even when they cope.
execute_process(COMMAND "${PDFINFO}" "${PDF}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE info ERROR_VARIABLE info_err)
if(NOT rc EQUAL 0 OR NOT info_err STREQUAL "")
  message(FATAL_ERROR "pdfinfo failed (${rc}): ${info_err}")
endif()
if(NOT info MATCHES "(^|\n)Title: +Lumora Lighting Control Help\n")
  message(FATAL_ERROR "document title missing or wrong:\n${info}")
endif()
if(NOT info MATCHES "\nPages: +[1-9]")
  message(FATAL_ERROR "no pages:\n${info}")
endif()

execute_process(COMMAND "${PDFTOTEXT}" -enc UTF-8 "${PDF}" -
  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text_err)
if(NOT rc EQUAL 0 OR NOT text_err STREQUAL "")
  message(FATAL_ERROR "pdftotext failed (${rc}): ${text_err}")
endif()

# Headings stand on lines of their own, in this order (the title first).
set(headings
  "Lumora Lighting Control"
  "Help"
  "1. What Lumora Lighting Control does"
  "2. The lighting service in the notification area"
  "3. The configuration window"
  "3.1. Profiles"
  "3.2. Device kinds and devices"
  "3.3. Effects"
  "3.4. Colours"
  "3.5. Speed and direction"
  "3.6. Lighting on and off"
  "3.7. Music mode"
  "3.8. Sync mode and Razer Chroma"
  "3.9. Languages"
  "3.10. Apply and Default"
  "4. Where the settings are kept")
string(REPLACE ";" "," text_lines "${text}")  # no list separators inside a line
string(REPLACE "\n" ";" text_lines "${text_lines}")
list(LENGTH text_lines line_count)
set(from 0)
foreach(heading IN LISTS headings)
  set(found -1)
  set(i ${from})
  while(i LESS line_count)
    list(GET text_lines ${i} line)
    string(STRIP "${line}" line)
    if(line STREQUAL heading)
      set(found ${i})
      break()
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  if(found LESS 0)
    message(FATAL_ERROR "heading '${heading}' not found on a line of its own after line ${from}")
  endif()
  math(EXPR from "${found} + 1")
endforeach()

# Facts, in the text as it flows (line and page breaks read as spaces).
string(ASCII 12 page_break)
string(REPLACE "${page_break}" " " flowing "${text}")
string(REGEX REPLACE "[ \t\r\n]+" " " flowing "${flowing}")
set(facts
  [[%APPDATA%\Orvane\Lumora Lighting Control\config]]
  "Open Lumora Lighting Control"
  "Nothing is written until you press Apply"
  "English, Simplified Chinese, Traditional Chinese or German")
foreach(fact IN LISTS facts)
  string(FIND "${flowing}" "${fact}" at)
  if(at LESS 0)
    message(FATAL_ERROR "text '${fact}' not found in the help file")
  endif()
endforeach()
list(LENGTH headings heading_count)
message(STATUS "help file: ${heading_count} headings found in ${line_count} lines of text")

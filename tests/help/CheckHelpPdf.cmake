# Checks the built help file: a well-formed PDF whose text carries the title, every heading in
# its order, the facts a user comes to it for, and the picture of the window.
#   cmake -DPDF=Help.pdf -DPDFTOTEXT=pdftotext -DPDFINFO=pdfinfo -DPDFIMAGES=pdfimages \
#         -P CheckHelpPdf.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${PDF}")
  message(FATAL_ERROR "no help file at ${PDF}")
endif()
file(READ "${PDF}" head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d")  # %PDF-
  message(FATAL_ERROR "${PDF} does not start as a PDF file (bytes ${head})")
endif()

# Runs a reader tool over the file into out. The tools complain on stderr about anything
# malformed, even when they cope.
function(read_pdf out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${ARGV1} failed (${rc}): ${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_pdf(info "${PDFINFO}" "${PDF}")
if(NOT info MATCHES "(^|\n)Title: +Lumora Lighting Control Help\n")
  message(FATAL_ERROR "document title missing or wrong:\n${info}")
endif()
if(NOT info MATCHES "\nPages: +[1-9]")
  message(FATAL_ERROR "no pages:\n${info}")
endif()

read_pdf(text "${PDFTOTEXT}" -enc UTF-8 "${PDF}" -)

# Headings stand on lines of their own, in this order (the title first).
set(headings
  "Lumora Lighting Control"
  "Help"
  "1. What Lumora Lighting Control does"
  "2. Installing and uninstalling"
  "3. The configuration window"
  "3.1. Profiles"
  "3.2. Device tabs and the device menu"
  "3.3. Effects"
  "3.4. Colours"
  "3.5. Speed and direction"
  "3.6. The LED switch"
  "3.7. Music mode"
  "3.8. Sync mode and Razer Chroma"
  "3.9. Languages"
  "3.10. Display scale"
  "3.11. Keyboard and screen readers"
  "3.12. Apply and Default"
  "4. The lighting service in the notification area"
  "5. Where the settings are kept"
  "6. Troubleshooting"
  "6.1. No memory modules are found"
  "6.2. The lighting is wrong after sleep"
  "6.3. Music mode stays dark"
  "6.4. Sync mode stays dark")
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
  "English, Simplified Chinese, Traditional Chinese or German"
  "Apps & features"
  "The window follows the scale Windows sets for your display"
  "Tab moves the focus to the next control and Shift+Tab to the previous one"
  # The legend of the window's picture, in the words the English window shows.
  "Profile 1 to Profile 4: profiles"
  "LEDs off: LED switch"
  "Chroma: Chroma switch, shown in sync mode")
foreach(fact IN LISTS facts)
  string(FIND "${flowing}" "${fact}" at)
  if(at LESS 0)
    message(FATAL_ERROR "text '${fact}' not found in the help file")
  endif()
endforeach()
# The picture of the window: the English screenshot, at its own size, under the numbers.
read_pdf(images "${PDFIMAGES}" -list "${PDF}")
if(NOT images MATCHES "\n +[0-9]+ +[0-9]+ +image +900 +560 ")
  message(FATAL_ERROR "no picture of the window (900 x 560) in the help file:\n${images}")
endif()
list(LENGTH headings heading_count)
message(STATUS "help file: ${heading_count} headings found in ${line_count} lines of text")

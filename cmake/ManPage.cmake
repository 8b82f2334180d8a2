# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DHELP2MAN=... -DPROGRAM=... -DNAME=<summary> -DINCLUDE=... -DOUTPUT=<file.1> -P ManPage.cmake
# The manual page of a program from its own --help and --version texts (help2man), with each
# command's usage line as the tag of its summary, then compressed to OUTPUT.gz.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          ${HELP2MAN} --no-info --no-discard-stderr --section=1
          "--name=${NAME}" --include=${INCLUDE}
          --output=${OUTPUT} ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
file(READ ${OUTPUT} page)
# help2man sets "usage line, summary" pairs as two paragraphs; make the usage the summary's tag.
string(REGEX REPLACE "\\.IP\n([a-z][^\n]*)\n\\.IP\n" ".TP\n\\1\n" page "${page}")
file(WRITE ${OUTPUT} "${page}")
execute_process(COMMAND gzip -9nf ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${OUTPUT}")
endif()

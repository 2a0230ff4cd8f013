# The install by hand, as the README gives it: `cmake --install` of the build
# into a temporary prefix, each case with what KIVODATA/RMS held before, run
# twice, then what it holds. The bundled sample comes only into a folder
# without a rating data file, and an officer's file is never replaced.
#
#   cmake -DBUILD_DIR=<build> -DSAMPLE=<sample.rms> -DWORK_DIR=<folder> -P sample_rms_install_test.cmake
foreach(needed BUILD_DIR SAMPLE WORK_DIR)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "${needed} is not set")
  endif()
endforeach()

string(RANDOM LENGTH 8 run)
set(work "${WORK_DIR}/sample-rms-install-${run}")
set(failures "")

# run_case(<case> BEFORE <name> <text> ... AFTER <name> <text> ...): RMS holds
# the BEFORE files, two installs run, and RMS then holds exactly the AFTER
# files; the text "<sample>" stands for the bundled sample's bytes.
function(run_case case)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BEFORE;AFTER")
  set(prefix "${work}/${case}")
  set(problems "")
  set(rms "${prefix}/KIVODATA/RMS")
  file(MAKE_DIRECTORY "${rms}")
  set(files ${arg_BEFORE})
  while(files)
    list(POP_FRONT files name text)
    file(WRITE "${rms}/${name}" "${text}")
  endwhile()

  foreach(round 1 2)
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      set(failures "${failures}\n${case}: install ${round} failed:\n${output}" PARENT_SCOPE)
      return()
    endif()
  endforeach()

  file(GLOB found RELATIVE "${rms}" LIST_DIRECTORIES true "${rms}/*")
  list(SORT found)
  set(expected "")
  set(files ${arg_AFTER})
  while(files)
    list(POP_FRONT files name text)
    list(APPEND expected "${name}")
    if(text STREQUAL "<sample>")
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SAMPLE}" "${rms}/${name}"
                      RESULT_VARIABLE differs)
    else()
      file(READ "${rms}/${name}" content)
      set(differs 0)
      if(NOT content STREQUAL text)
        set(differs 1)
      endif()
    endif()
    if(NOT differs EQUAL 0)
      string(APPEND problems "\n${case}: ${name} is not \"${text}\"")
    endif()
  endwhile()
  list(SORT expected)
  if(NOT found STREQUAL expected)
    string(APPEND problems "\n${case}: RMS holds \"${found}\", not \"${expected}\"")
  endif()
  if(NOT EXISTS "${prefix}/kivoscorer" OR NOT EXISTS "${prefix}/KIVODATA/help/kivohelp.html")
    string(APPEND problems "\n${case}: the scorer or its help page is not installed")
  endif()
  set(failures "${failures}${problems}" PARENT_SCOPE)
endfunction()

run_case(empty AFTER sample.rms "<sample>")
run_case(other-files-only BEFORE notes.txt "notes" AFTER notes.txt "notes" sample.rms "<sample>")
run_case(officers-file BEFORE JPN2017.rms "boats" AFTER JPN2017.rms "boats")
run_case(officers-file-upper-case BEFORE JPN2017.RMS "boats" AFTER JPN2017.RMS "boats")
run_case(officers-hidden-file BEFORE .club.rms "boats" AFTER .club.rms "boats")
run_case(officers-file-named-sample BEFORE sample.rms "own boats" AFTER sample.rms "own boats")

file(REMOVE_RECURSE "${work}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

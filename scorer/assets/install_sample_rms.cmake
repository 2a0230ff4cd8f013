# Run by `cmake --install` after the scorer is installed (KIVO_SAMPLE_RMS
# names the bundled sample): puts the sample rating data file into
# KIVODATA/RMS beside the installed scorer when that folder holds no rating
# data file, so that a first start lists boats. A folder with any "*.rms"
# file of the officer's (any case, hidden too, as the scorer finds them) is
# left exactly as it is.
set(kivo_rms_folder "${CMAKE_INSTALL_PREFIX}/KIVODATA/RMS")
file(GLOB kivo_rating_files LIST_DIRECTORIES false "$ENV{DESTDIR}${kivo_rms_folder}/*.[rR][mM][sS]")
if(kivo_rating_files)
  message(STATUS "Kept: $ENV{DESTDIR}${kivo_rms_folder} (it holds rating data files; no sample added)")
else()
  # file(INSTALL) puts DESTDIR before the destination itself.
  file(INSTALL "${KIVO_SAMPLE_RMS}" DESTINATION "${kivo_rms_folder}")
endif()

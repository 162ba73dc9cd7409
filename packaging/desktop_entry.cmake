# Run by `cmake --install`: the desktop's entry names the launcher and the programs by the paths
# they are installed at, which only the install's prefix gives. A macro, so that the file it
# installs goes into the install's list of files (which `make uninstall` reads).
#   brassleaf_install_desktop_entry(TEMPLATE OUT_FOLDER BINDIR LIBEXECDIR DATADIR)

# A folder of the install, absolute under the install's prefix.
function(brassleaf_installed_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# One argument of an Exec line: quoted where it holds a character the entry reserves, then
# escaped as the entry's strings are.
function(brassleaf_exec_argument text out)
  string(REPLACE "%" "%%" text "${text}")
  if(text MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "`" "\\`" text "${text}")
    string(REPLACE "$" "\\$" text "${text}")
    set(text "\"${text}\"")
  endif()
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

macro(brassleaf_install_desktop_entry template out_folder bindir libexecdir datadir)
  brassleaf_installed_path("${bindir}" _brassleaf_bin)
  brassleaf_installed_path("${libexecdir}/brassleaf" _brassleaf_libexec)
  brassleaf_installed_path("${datadir}/applications" _brassleaf_applications)
  brassleaf_exec_argument("${_brassleaf_libexec}/brassleaf-start" _brassleaf_start)
  brassleaf_exec_argument("${_brassleaf_bin}/brassleaf" _brassleaf_program)
  brassleaf_exec_argument("${_brassleaf_libexec}/brassleaf-sample" _brassleaf_sample)
  set(EXEC "${_brassleaf_start} ${_brassleaf_program} ${_brassleaf_sample}")
  string(REPLACE "\\" "\\\\" TRY_EXEC "${_brassleaf_libexec}/brassleaf-start")
  configure_file("${template}" "${out_folder}/brassleaf.desktop" @ONLY)
  file(INSTALL DESTINATION "${_brassleaf_applications}" TYPE FILE FILES "${out_folder}/brassleaf.desktop")
endmacro()

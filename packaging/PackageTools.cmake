# Read by cpack before it writes a package. The Debian package's Depends on
# the libraries the programs link come from dpkg-shlibdeps (Debian package
# dpkg-dev), which is given the binaries that file (package file) finds.
# Without dpkg-shlibdeps cpack would write a package whose Depends lack them,
# with only a note among its output; either tool missing stops it here.
cmake_policy(SET CMP0109 NEW)  # a tool is a file that may be executed

function(require_package_tool tool package)
  # Looked for where cpack's Debian generator looks for it.
  find_program(path ${tool} NO_CACHE)
  if(NOT path)
    message(FATAL_ERROR "The Debian package needs ${tool}, which is not installed: install "
                        "the package ${package} (sudo apt-get install ${package}, or "
                        "bash scripts/package.sh, which installs it) and run cpack again.")
  endif()
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  require_package_tool(dpkg-shlibdeps dpkg-dev)
  require_package_tool(file file)
endif()

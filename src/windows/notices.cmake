# Writes THIRD-PARTY-NOTICES.txt for the Windows zip: the licence texts of the
# code compiled into corvantis.exe besides its own. Run with cmake -P and
#   -DOUTPUT=<file> -DBROTLI_SOURCE=<Debian's brotli source, unpacked>
# The MinGW-w64 and GCC texts are the ones Debian ships with the compilers.
set(mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
set(gcc_copyright /usr/share/doc/gcc-mingw-w64-base/copyright)
foreach(file ${BROTLI_SOURCE}/LICENSE ${mingw_copyright} ${gcc_copyright})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: cannot write the third-party notices")
  endif()
endforeach()

file(READ ${BROTLI_SOURCE}/LICENSE brotli)
file(READ ${mingw_copyright} mingw)
file(READ ${gcc_copyright} gcc)
# Of GCC's file, the exception under which libstdc++ and libgcc are linked in.
string(FIND "${gcc}" "GCC RUNTIME LIBRARY EXCEPTION" start)
string(FIND "${gcc}" "requirements of the license of GCC." end)
math(EXPR length "${end} + 35 - ${start}")
string(SUBSTRING "${gcc}" ${start} ${length} exception)

set(rule "================================================================================")
file(WRITE ${OUTPUT} "Third-party software in corvantis.exe

corvantis.exe contains, compiled in, code that others wrote:

- Brotli 1.0.9, the decompressor of the packed page (MIT licence).
- The MinGW-w64 runtime: its C runtime start-up and support code (mingwex and
  others: the ZPL 2.1 and permissive licences) and winpthreads, the
  threads library (MIT and BSD licences).
- The GCC runtime libraries libstdc++ and libgcc (GNU GPL version 3 with the GCC
  Runtime Library Exception 3.1, which lets them be combined into any program).

Their licence texts follow. WebView2Loader.dll carries its own licence, in
WebView2Loader-LICENSE.txt.

${rule}
Brotli
${rule}

${brotli}
${rule}
MinGW-w64 runtime and winpthreads (Debian's copyright file of mingw-w64)
${rule}

${mingw}
${rule}
GCC runtime libraries (libstdc++, libgcc)
${rule}

These libraries are licensed under the GNU General Public License, version 3
or later, with version 3.1 of the GCC Runtime Library Exception:

${exception}
")

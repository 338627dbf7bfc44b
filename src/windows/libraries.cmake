# What the Windows build needs beyond MinGW, fetched by scripts/windows-sdk.sh:
# Brotli compiled from Debian's source package (Debian has no MinGW build of
# it) and the WebView2 SDK restored from NuGet.
set(CORVANTIS_BROTLI_SOURCE "" CACHE PATH "Debian's brotli source package, unpacked")
set(CORVANTIS_WEBVIEW2_SDK "" CACHE PATH "The Microsoft.Web.WebView2 NuGet package")
foreach(folder CORVANTIS_BROTLI_SOURCE CORVANTIS_WEBVIEW2_SDK)
  if(NOT IS_DIRECTORY "${${folder}}")
    message(FATAL_ERROR "${folder} is not set to a folder: build with `make windows`")
  endif()
endforeach()

enable_language(C)
# The wide (UTF-16) Win32 functions throughout, and no min/max macros.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)
foreach(part common dec enc)
  file(GLOB sources ${CORVANTIS_BROTLI_SOURCE}/c/${part}/*.c)
  add_library(brotli_${part} STATIC ${sources})
  target_include_directories(brotli_${part} SYSTEM PUBLIC ${CORVANTIS_BROTLI_SOURCE}/c/include)
endforeach()
target_link_libraries(brotli_dec PUBLIC brotli_common)
target_link_libraries(brotli_enc PUBLIC brotli_common)
add_library(brotli_decoder ALIAS brotli_dec)
add_library(brotli_encoder ALIAS brotli_enc)

# WebView2.h includes "EventToken.h"; MinGW spells that header in lower case.
set(webview2_compat ${CMAKE_CURRENT_BINARY_DIR}/webview2-compat)
file(WRITE ${webview2_compat}/EventToken.h "#include <eventtoken.h>\n")
add_library(web_view INTERFACE)
target_include_directories(web_view SYSTEM INTERFACE
  ${CORVANTIS_WEBVIEW2_SDK}/build/native/include ${webview2_compat})
# Only system DLLs. The loader is loaded when the window opens, from the
# program's folder, so a missing loader is reported like any start-up failure.
target_link_libraries(web_view INTERFACE advapi32 dwmapi ole32 shell32 shlwapi user32)
set(WEBVIEW2_LOADER ${CORVANTIS_WEBVIEW2_SDK}/build/native/x64/WebView2Loader.dll)

# What a Windows user downloads, in build/windows/cmake/src:
#   corvantis-<version>-windows-x64.zip  the program, its loader, a README, the
#       loader's licence, which asks to be shipped with it, and the notices of
#       the code compiled into the program, for those who want no installer;
#   corvantis-<version>-windows-x64.msi  the same files, installed per user.
# Both are made from the folder package/. The program and the installer are
# signed where the owner gives a code-signing certificate in the environment
# (scripts/sign-windows.sh); its identity is noted at configure time, so a
# new certificate signs again.
set(zip corvantis-${PROJECT_VERSION}-windows-x64.zip)
set(msi corvantis-${PROJECT_VERSION}-windows-x64.msi)
set(packaged corvantis.exe WebView2Loader.dll README.txt WebView2Loader-LICENSE.txt
    THIRD-PARTY-NOTICES.txt)
set(package_dir ${CMAKE_CURRENT_BINARY_DIR}/package)
set(sign bash ${PROJECT_SOURCE_DIR}/scripts/sign-windows.sh)

set(certificate "$ENV{CORVANTIS_SIGNING_CERTIFICATE}")
set(certificate_hash "")
if(certificate AND EXISTS "${certificate}")
  file(SHA256 "${certificate}" certificate_hash)
endif()
file(CONFIGURE OUTPUT signing.txt
     CONTENT "${certificate} ${certificate_hash} $ENV{CORVANTIS_TIMESTAMP_URL}\n")

add_custom_command(
  OUTPUT ${package_dir}/corvantis.exe
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
  COMMAND ${sign} $<TARGET_FILE:corvantis> ${package_dir}/corvantis.exe
  DEPENDS corvantis ${CMAKE_CURRENT_BINARY_DIR}/signing.txt
  ${PROJECT_SOURCE_DIR}/scripts/sign-windows.sh
  COMMENT "Signing corvantis.exe, where a certificate is given")
add_custom_command(
  OUTPUT ${package_dir}/WebView2Loader.dll ${package_dir}/README.txt
         ${package_dir}/WebView2Loader-LICENSE.txt ${package_dir}/THIRD-PARTY-NOTICES.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${WEBVIEW2_LOADER} ${package_dir}/WebView2Loader.dll
  COMMAND ${CMAKE_COMMAND} -E copy windows/README.txt ${package_dir}/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CORVANTIS_WEBVIEW2_SDK}/LICENSE.txt
          ${package_dir}/WebView2Loader-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${package_dir}/THIRD-PARTY-NOTICES.txt
          -DBROTLI_SOURCE=${CORVANTIS_BROTLI_SOURCE}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/notices.cmake
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/windows/README.txt windows/notices.cmake
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
list(TRANSFORM packaged PREPEND ${package_dir}/ OUTPUT_VARIABLE package_files)

add_custom_command(
  OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_CURRENT_BINARY_DIR}/${zip} --format=zip ${packaged}
  DEPENDS ${package_files}
  WORKING_DIRECTORY ${package_dir}
  COMMENT "Packing ${zip}")

# wixl reads its sources from the working folder.
file(RELATIVE_PATH icon ${package_dir} ${PROJECT_SOURCE_DIR}/icons/icon.ico)
add_custom_command(
  OUTPUT ${msi}
  COMMAND wixl -a x64 -D Version=${PROJECT_VERSION} -D Files=. -D Icon=${icon}
          -o ${CMAKE_CURRENT_BINARY_DIR}/unsigned.msi ${CMAKE_CURRENT_SOURCE_DIR}/windows/corvantis.wxs
  COMMAND ${sign} ${CMAKE_CURRENT_BINARY_DIR}/unsigned.msi ${CMAKE_CURRENT_BINARY_DIR}/${msi}
  DEPENDS ${package_files} windows/corvantis.wxs ${PROJECT_SOURCE_DIR}/icons/icon.ico
  ${CMAKE_CURRENT_BINARY_DIR}/signing.txt ${PROJECT_SOURCE_DIR}/scripts/sign-windows.sh
  WORKING_DIRECTORY ${package_dir}
  COMMENT "Building and signing ${msi}")
add_custom_target(windows_package ALL DEPENDS ${zip} ${msi})

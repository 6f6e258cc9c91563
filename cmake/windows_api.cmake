# The Windows headers as every Windows target of ours sees them: the W functions, without the
# rarely used parts and the min/max macros, and the API of Windows 7.
# brisk_windows_api(target PUBLIC|PRIVATE|INTERFACE)
function(brisk_windows_api target scope)
  target_compile_definitions(${target} ${scope} UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
    _WIN32_WINNT=0x0601 WINVER=0x0601)
endfunction()

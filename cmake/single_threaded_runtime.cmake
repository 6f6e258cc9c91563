# The shipped program is single-threaded, but the cross compiler is the POSIX thread model (the
# tests' GoogleTest needs std::mutex). Its C++ runtime and unwinder call into the POSIX thread
# library for their locks, which adds about 26 KB to an executable that never starts a thread.
#
# brisk_single_threaded_runtime(target) links `target` against the runtime libraries of the same
# compiler's win32 thread model instead: they come first on the library path, and -no-pthread
# drops the thread library, so any code of ours that did need it would fail to link rather than
# pull it in quietly. Our own objects call no thread functions; they are the same either way.
function(brisk_single_threaded_runtime target)
  if(NOT CMAKE_CXX_COMPILER MATCHES "-posix$")
    return()
  endif()
  string(REGEX REPLACE "-posix$" "-win32" win32_model_compiler "${CMAKE_CXX_COMPILER}")
  execute_process(COMMAND ${win32_model_compiler} -print-file-name=libstdc++.a
    OUTPUT_VARIABLE runtime_library OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT IS_ABSOLUTE "${runtime_library}")
    message(WARNING "${target}: no win32 thread model runtime found; linking the POSIX one")
    return()
  endif()
  get_filename_component(runtime_folder "${runtime_library}" DIRECTORY)
  target_link_options(${target} PRIVATE -no-pthread "-L${runtime_folder}")
endfunction()

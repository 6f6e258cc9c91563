# The same sources built with the same toolchain give the same bytes, whoever builds them, where
# and when, so anyone can check a copy of the program by building it again. The compiler already
# writes nothing of the time or the folders into our stripped, optimised objects; the PE linker
# writes the link time into the header (and the header's checksum covers it) unless told not to.
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()

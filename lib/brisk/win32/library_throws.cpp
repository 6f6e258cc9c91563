// How the C++ library's containers report a broken precondition (a string grown past its largest
// size, an index out of range, an array too long to allocate) in the Windows executables.
//
// The library raises these through functions of its own, whose default versions throw the
// standard exception classes; those carry their message in a second implementation of
// std::string, and linking them in brings that whole implementation (about 70 KB). The versions
// here throw the library's own brisk::Error with the same message, so a failure still travels as
// an exception and is reported like any other; running out of memory stays std::bad_alloc.
//
// An object linked into the shipped executable, so that the linker finds these before it looks in
// the C++ library. They must be all that the program uses of the library's own file of these
// functions: should anything need another one, that file is linked too and the duplicates fail
// the link, loudly.
#include "brisk/errors.h"

#include <bits/functexcept.h>
#include <cstdarg>
#include <new>
#include <string>

namespace {

// The library's messages use %s, %zu and %%, nothing else.
std::string FormatLibraryMessage(const char* format, std::va_list arguments) {
    std::string text;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            text += va_arg(arguments, const char*);
            ++p;
        } else if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
            text += std::to_string(va_arg(arguments, std::size_t));
            p += 2;
        } else if (p[0] == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

} // namespace

namespace std {

void __throw_bad_alloc() {
    throw bad_alloc();
}

void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}

void __throw_length_error(const char* message) {
    throw brisk::Error(message);
}

void __throw_logic_error(const char* message) {
    throw brisk::Error(message);
}

void __throw_out_of_range(const char* message) {
    throw brisk::Error(message);
}

void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = FormatLibraryMessage(format, arguments);
    va_end(arguments);
    throw brisk::Error(std::move(text));
}

void __throw_invalid_argument(const char* message) {
    throw brisk::Error(message);
}

} // namespace std

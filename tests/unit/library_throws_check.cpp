// The shipped executable takes the C++ library's container errors as brisk::Error with the
// library's message (lib/brisk/win32/library_throws.cpp). Exit code 0 when they arrive so.
#include "brisk/errors.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failures = 0;

// Only a brisk::Error with the right message returns early; every other outcome falls through to
// the count. Without a message, any text is accepted.
template <class F> void ExpectError(const char* what, F action, const char* message = nullptr) {
    try {
        action();
        std::printf("%s: no exception\n", what);
    } catch (const brisk::Error& e) {
        if (!message || std::strcmp(e.what(), message) == 0) return;
        std::printf("%s: message \"%s\"\n", what, e.what());
    } catch (...) {
        // A library exception that was not turned into a brisk::Error ends here.
        std::printf("%s: another exception\n", what);
    }
    ++failures;
}

} // namespace

int main() {
    const std::string text = "abc";
    ExpectError(
        "string::at", [&] { (void)text.at(5); },
        "basic_string::at: __n (which is 5) >= this->size() (which is 3)");
    // Starting at 3, the length, would still be valid and give an empty string; 4 is the first
    // start that throws.
    ExpectError("string::substr", [&] { (void)text.substr(4); });
    ExpectError("vector::reserve", [] {
        std::vector<int> numbers;
        // One element above the limit is refused before any memory is requested.
        numbers.reserve(numbers.max_size() + 1);
    });
    ExpectError("string::append", [&] {
        std::string grown = text;
        grown.append(grown.max_size(), 'x');
    });
    return failures == 0 ? 0 : 1;
}

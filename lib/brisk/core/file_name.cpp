// Names of files: an executable's stem, as the application's title and the log's variable use it.
#include "brisk/file_name.h"

namespace brisk {

std::string ExecutableStem(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of('.');
    // A dot in first place starts no extension: ".profile" stays whole.
    if (dot != std::string_view::npos && dot != 0) path = path.substr(0, dot);
    return std::string(path);
}

} // namespace brisk

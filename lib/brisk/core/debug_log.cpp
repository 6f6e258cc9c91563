#include "brisk/debug_log.h"

#include "brisk/platform.h"

namespace brisk {

std::string ExecutableStem(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot != 0) path = path.substr(0, dot);
    return std::string(path);
}

std::optional<std::string> DebugLogPath(const std::vector<std::string>& arguments,
                                        const std::optional<std::string>& environmentValue) {
    constexpr std::string_view option = "--debug-log=";
    std::optional<std::string> fromArguments;
    for (const std::string& argument : arguments)
        if (argument.starts_with(option) && argument.size() > option.size())
            fromArguments = argument.substr(option.size());
    if (fromArguments) return fromArguments;
    if (environmentValue && !environmentValue->empty()) return environmentValue;
    return std::nullopt;
}

void WriteDebugLogLine(std::string_view line) {
    if (!HasBackend()) return;
    Backend& backend = CurrentBackend();
    const std::string executable = backend.ExecutablePath();
    const auto path =
        DebugLogPath(backend.CommandLineArguments(),
                     backend.EnvironmentVariable(ExecutableStem(executable) + "_debuglog"));
    if (!path) return;
    // A log that cannot be written is no reason to stop the program: the line is dropped.
    backend.AppendToFile(*path, std::string(line) + backend.LineBreak());
}

} // namespace brisk

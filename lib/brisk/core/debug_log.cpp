// The diagnostic log: the file it goes to (named on the command line, else in the environment), its
// lines, and the wake-up lines asked for on the command line.
#include "brisk/debug_log.h"

#include "brisk/file_name.h"
#include "brisk/platform.h"

namespace brisk {

std::optional<std::string> DebugLogPath(const std::vector<std::string>& arguments,
                                        const std::optional<std::string>& environmentValue) {
    constexpr std::string_view option = "--debug-log=";
    // The last option that carries a path wins and beats the environment: "--debug-log=a
    // --debug-log=" still gives "a", since an option with nothing after the sign is passed over.
    std::optional<std::string> fromArguments;
    for (const std::string& argument : arguments)
        if (argument.starts_with(option) && argument.size() > option.size())
            fromArguments = argument.substr(option.size());
    if (fromArguments) return fromArguments;
    if (environmentValue && !environmentValue->empty()) return environmentValue;
    return std::nullopt;
}

bool DebugWakeUpsRequested(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (argument == "--debug-wake-ups") return true;
    return false;
}

std::string WakeUpLine(std::uint64_t milliseconds, unsigned message) {
    return "wake-up at " + std::to_string(milliseconds) + " ms by message " +
           std::to_string(message);
}

std::optional<std::string> DebugLogFile() {
    if (!HasServices()) return std::nullopt;
    return DebugLogFile(Services());
}

std::optional<std::string> DebugLogFile(const SystemServices& system) {
    return DebugLogPath(
        system.CommandLineArguments(),
        system.EnvironmentVariable(ExecutableStem(system.ExecutablePath()) + "_debuglog"));
}

void WriteDebugLogLine(std::string_view line) {
    const auto path = DebugLogFile();
    if (!path) return;
    SystemServices& system = Services();
    // A log that cannot be written is no reason to stop the program: the line is dropped.
    system.AppendToFile(*path, std::string(line) + system.LineBreak());
}

} // namespace brisk

// The headless services: the simulated pointer, a locale and resources a test sets, text measured
// by its characters, scripted message boxes, an environment and files.
#include "brisk/headless/headless_system.h"

#include "brisk/errors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace brisk::headless {

namespace {

// Continuation bytes (10xxxxxx) do not start a code point.
int CodePointCount(std::string_view utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // For "é", bytes C3 A9, C3 masks to C0 and counts while A9 masks to 80 and does not,
        // giving 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::optional<TPoint> HeadlessSystem::CursorPos() const {
    if (!pointerReadable_) return std::nullopt;
    return pointer_;
}

std::string HeadlessSystem::ThousandSeparator() const {
    // Counted before the check, so a read that throws counts too.
    ++separatorReads_;
    if (!localeReadable_) throw SystemError("GetLocaleInfoEx(LOCALE_STHOUSAND) failed");
    return separator_;
}

void HeadlessSystem::AddResource(std::string name, std::string data) {
    resources_.insert_or_assign(std::move(name), std::move(data));
}

std::optional<std::string> HeadlessSystem::FindResource(std::string_view name) const {
    auto it = resources_.find(name);
    if (it == resources_.end()) return std::nullopt;
    return it->second;
}

TSize HeadlessSystem::MeasureText(std::string_view utf8) const {
    // A line break counts as one more character: the height stays one line whatever the text
    // holds.
    return {CharWidth * CodePointCount(utf8), LineHeight};
}

MessageBoxResult HeadlessSystem::ShowMessageBox(const MessageBoxRequest& request) {
    // An index still names this box after the event below has shown further boxes and grown the
    // list.
    const std::size_t box = boxes_.size();
    boxes_.push_back(
        {request.Title, request.Text, request.Buttons, request.Icon, request.Owner != nullptr});
    if (!whileOpen_.empty()) {
        const auto event = std::move(whileOpen_.front());
        // Taken off the queue before it runs, so a box shown by the event gets the next entry, not
        // this one again.
        whileOpen_.pop_front();
        openBoxes_.push_back({box, request.Owner});
        event();
        std::erase_if(openBoxes_, [box](const OpenBox& open) { return open.index == box; });
    }
    // A box closed by the program leaves the scripted answers for later boxes.
    if (boxes_[box].closedByProgram || answers_.empty()) return MessageBoxResult::Ok;
    // Read only after the event: with Yes then No queued, a box shown inside it takes Yes and this
    // one No.
    const MessageBoxResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void HeadlessSystem::CloseOpenMessageBoxes() {
    // Only marks the boxes; each entry stays until its own event returns, and DisabledByOpenBox
    // passes over it meanwhile.
    for (const OpenBox& box : openBoxes_)
        boxes_[box.index].closedByProgram = true;
}

bool HeadlessSystem::DisabledByOpenBox(const TForm& form) const {
    return std::any_of(openBoxes_.begin(), openBoxes_.end(), [&](const OpenBox& box) {
        // A box without an owner disables every form.
        return !boxes_[box.index].closedByProgram && (box.owner == nullptr || box.owner == &form);
    });
}

void HeadlessSystem::SetEnvironmentVariable(std::string name, std::string value) {
    environment_.insert_or_assign(std::move(name), std::move(value));
}

std::optional<std::string> HeadlessSystem::EnvironmentVariable(std::string_view name) const {
    auto it = environment_.find(name);
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

bool HeadlessSystem::AppendToFile(const std::string& utf8Path, std::string_view bytes) {
    // The char8_t string makes the path read as UTF-8, whatever the system's narrow encoding.
    std::ofstream file(std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end())),
                       std::ios::app | std::ios::binary);
    file << bytes;
    // If the file did not open, the write does nothing and this gives false.
    return static_cast<bool>(file);
}

} // namespace brisk::headless

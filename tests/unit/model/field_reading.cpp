// The rule by which a step reads the number in a tied field, as the model and the fuzzer hold it.
#include "field_reading.h"

#include <algorithm>

namespace spin_model {

std::optional<int> ReadTiedField(std::string text, const std::string& separator, int min, int max) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) < 33; };
    while (!text.empty() && blank(text.front()))
        text.erase(text.begin());
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    if (text.empty()) return std::nullopt;
    std::string digits;
    while (!text.empty()) {
        if (!separator.empty() && text.ends_with(separator)) {
            text.resize(text.size() - separator.size());
        } else if (text.back() >= '0' && text.back() <= '9') {
            digits.insert(digits.begin(), text.back());
            text.pop_back();
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (char d : digits)
        value = std::min(10'000'000LL, value * 10 + (d - '0'));
    value = std::min<long long>(value, max);
    value = std::max<long long>(value, min);
    return static_cast<int>(value);
}

} // namespace spin_model

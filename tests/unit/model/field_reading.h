// How a step reads the number in the spin control's tied field, written from the rule alone and
// sharing no code with the library: the model of the counter window and the field reader's fuzzer
// both hold the library to it.
#pragma once

#include <optional>
#include <string>

namespace spin_model {

// The rule, step by step: trim bytes below 33; an empty text is ignored; from the last character
// to the first drop each `separator` and refuse anything but digits; the digits' value (of any
// length: one beyond every 16-bit limit is as good as the largest) is limited to at most `max`
// and then to at least `min`. Nothing when the text is ignored.
std::optional<int> ReadTiedField(std::string text, const std::string& separator, int min, int max);

} // namespace spin_model

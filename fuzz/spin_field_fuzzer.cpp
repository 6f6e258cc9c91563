// Reading a tied field: any bytes with any separator and any limits give a position within the
// limits, equal to the model of the rule that the counter window's model reads its field with.
#include "brisk/spin_field.h"
#include "model/field_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: min (2 bytes), max (2 bytes), separator length (1 byte, up to 4), separator, text.
    if (size < 5) return 0;
    std::int16_t min, max;
    std::memcpy(&min, data, 2);
    std::memcpy(&max, data + 2, 2);
    const std::size_t sepLength = std::min<std::size_t>(data[4] % 5, size - 5);
    const std::string sep(reinterpret_cast<const char*>(data + 5), sepLength);
    const std::string text(reinterpret_cast<const char*>(data + 5 + sepLength),
                           size - 5 - sepLength);

    const auto got = brisk::ReadSpinFieldValue(text, sep, min, max);
    const std::optional<int> read = got ? std::optional<int>(*got) : std::nullopt;
    if (read != spin_model::ReadTiedField(text, sep, min, max)) std::abort();
    if (got && min <= max && (*got < min || *got > max)) std::abort();
    return 0;
}

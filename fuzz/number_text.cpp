// The number forms typed into the parameter editor and authored in the game context: any text
// parses or fails without a fault, a parsed number written in the shortest form reads back to
// the same bits, and the panels' form of it reads back.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/invariant_number.h"
#include "template/game_context_property_base.h"

using Torvik::Internal::BaseTemplate::GameContextPropertyBase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto number = platform::ParseFloat(text)) {
        const auto again = platform::ParseFloat(platform::FormatFloat(*number));
        if (!again ||
            (std::bit_cast<std::uint32_t>(*again) != std::bit_cast<std::uint32_t>(*number) &&
             !std::isnan(*number))) {
            std::abort();
        }
        // The panels' 7 digits, and the 9 that always suffice for a float. (Fewer digits may
        // round the largest floats past the float range: 3.403E+38.)
        for (const int digits : {7, 9}) {
            if (!platform::ParseFloat(platform::FormatFloatGeneral(*number, digits))) {
                std::abort();
            }
        }
    }
    if (const auto whole = platform::ParseInt(text)) {
        if (platform::ParseInt(platform::FormatInt(*whole)) != whole) {
            std::abort();
        }
    }
    platform::ParseBool(text);
    for (const auto type :
         {GameContextPropertyBase::ValueType::Int, GameContextPropertyBase::ValueType::Float,
          GameContextPropertyBase::ValueType::String, GameContextPropertyBase::ValueType::Bool}) {
        GameContextPropertyBase property("fuzz", type, text);
        property.ParseValue();
    }
    return 0;
}

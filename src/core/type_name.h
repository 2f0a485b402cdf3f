// The namespace-qualified name of a C++ type as text, computed by the compiler.
#pragma once

#include <string>
#include <string_view>

namespace platform {

template <class T>
constexpr std::string_view TypeNameView() {
    std::string_view text = __PRETTY_FUNCTION__;
    const std::string_view marker = "T = ";
    const auto start = text.find(marker) + marker.size();
    const auto end = text.find_first_of(";]", start);
    return text.substr(start, end - start);
}

template <class T>
std::string TypeName() {
    return std::string(TypeNameView<T>());
}

}  // namespace platform

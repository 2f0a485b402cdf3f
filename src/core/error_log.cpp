/*
 * Keeps messages in order, each stamped with the frame number last set; an exception is first
 * turned into text and then takes the same path as a plain message.
 */
#include "core/error_log.h"

#include <cstdio>

namespace platform {

void ErrorLog::Log(std::string message) {
    if (_echo) {
        std::fprintf(stderr, "[frame %ld] %s\n", _frame, message.c_str());
    }
    _entries.push_back(Entry{std::move(message), _frame});
}

void ErrorLog::LogException(std::string_view where, const std::exception_ptr& error) {
    std::string text(where);
    try {
        // Rethrowing gives access to the exception's type and text; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": unknown error";
    }
    Log(std::move(text));
}

bool ErrorLog::Contains(std::string_view text) const {
    for (const auto& entry : _entries) {
        if (entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace platform

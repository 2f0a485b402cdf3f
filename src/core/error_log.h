// The error log: every error the frame loop catches, and messages the game logs, in order.
// Tests read it; the desktop game also echoes it to standard error.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ErrorLog {
  public:
    struct Entry {
        std::string message;
        long frame = 0;  // frame in which it was logged
    };

    // Records a message.
    void Log(std::string message);
    // Records the error carried by an exception, prefixed by where it was caught.
    void LogException(std::string_view where, const std::exception_ptr& error);

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Empty() const { return _entries.empty(); }
    // True when some entry contains the text.
    bool Contains(std::string_view text) const;
    void Clear() { _entries.clear(); }

    // Echo each new entry to standard error as well.
    void SetEcho(bool echo) { _echo = echo; }
    // Frame number stamped on new entries.
    void SetFrame(long frame) { _frame = frame; }

  private:
    std::vector<Entry> _entries;
    bool _echo = false;
    long _frame = 0;
};

}  // namespace platform

// An environment variable set (or unset) for one test and restored however the test ends.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class ScopedEnvironment {
  public:
    // Sets `name` to `value`, or unsets it for nothing.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = getenv(name)) {
            _old = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_old); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) {
        value ? setenv(_name, value->c_str(), 1) : unsetenv(_name);
    }

    const char* _name;
    std::optional<std::string> _old;
};

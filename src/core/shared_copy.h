// One counted copy per distinct value, shared by every holder of an equal value, so that many
// objects alike (a field of fish of one species) hold a single copy of what they have in common.
// The copies of one type in use are few, so a hold searches a short list. Held and let go on one
// thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class SharedCopy {
  public:
    // Holds nothing.
    SharedCopy() = default;
    explicit SharedCopy(const T& value) : _entry(Hold(value)) {}
    SharedCopy(const SharedCopy&) = delete;
    SharedCopy& operator=(const SharedCopy&) = delete;
    // The hold moves over; the source holds nothing.
    SharedCopy(SharedCopy&& other) noexcept : _entry(std::exchange(other._entry, nullptr)) {}
    SharedCopy& operator=(SharedCopy&& other) noexcept {
        if (this != &other) {
            Release(std::exchange(_entry, std::exchange(other._entry, nullptr)));
        }
        return *this;
    }
    ~SharedCopy() { Release(_entry); }

    explicit operator bool() const { return _entry != nullptr; }
    // Only while holding a copy.
    const T& operator*() const { return _entry->value; }
    const T* operator->() const { return &_entry->value; }

    // Holds the copy of `value` from now on.
    void Set(const T& value) {
        Entry* held = Hold(value);  // before the release: the copy may be the same
        Release(_entry);
        _entry = held;
    }
    void Reset() { Release(std::exchange(_entry, nullptr)); }

    // How many holds the copy of `value` has; 0 when there is none.
    static std::size_t HoldersOf(const T& value) {
        for (const auto& entry : InUse()) {
            if (entry->value == value) {
                return entry->holders;
            }
        }
        return 0;
    }

  private:
    struct Entry {
        T value;
        std::size_t holders;
    };
    // Never freed, so that holders that outlive the program's other statics can still let go.
    static std::vector<std::unique_ptr<Entry>>& InUse() {
        static auto* inUse = new std::vector<std::unique_ptr<Entry>>();
        return *inUse;
    }
    static Entry* Hold(const T& value) {
        std::vector<std::unique_ptr<Entry>>& inUse = InUse();
        for (const auto& entry : inUse) {
            if (entry->value == value) {
                ++entry->holders;
                return entry.get();
            }
        }
        inUse.push_back(std::make_unique<Entry>(Entry{value, 1}));
        return inUse.back().get();
    }
    static void Release(Entry* entry) {
        if (entry == nullptr || --entry->holders > 0) {
            return;
        }
        std::erase_if(InUse(), [entry](const auto& held) { return held.get() == entry; });
    }

    Entry* _entry = nullptr;
};

}  // namespace platform

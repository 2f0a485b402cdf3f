// A registry of scene components by their exact class, for the managers that find their parts
// once and then reach them by class: the screens of UIManager and the panels of Hud.
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/game_object.h"
#include "core/object.h"
#include "core/type_name.h"

namespace class_registry_detail {
// Logs that `ignored` is not registered because `kept` already holds its class.
void LogDuplicate(const platform::Component& kept, const platform::Component& ignored,
                  const std::string& kind);
// The error for a class that has no entry, or whose entry has been destroyed.
platform::EmptyReferenceError MissingEntry(const std::string& kind, const std::string& className);
}  // namespace class_registry_detail

template <class Base>
class ClassRegistry {
    static_assert(std::is_base_of_v<platform::Component, Base>);

  public:
    // `kind` names the entries in messages ("screen", "HUD panel").
    explicit ClassRegistry(std::string kind) : _kind(std::move(kind)) {}

    // ---- Filling ----
    // Adds `item` under its exact (most derived) class. When that class already has an entry,
    // the first one stays and the error log names both objects.
    void Add(Base& item) {
        const std::type_index type(typeid(item));
        for (const Entry& entry : _entries) {
            if (entry.type == type) {
                if (const Base* kept = entry.item.Get()) {
                    class_registry_detail::LogDuplicate(*kept, item, _kind);
                    return;
                }
            }
        }
        _entries.push_back({type, platform::Ref<Base>(item)});
    }

    // ---- Lookup ----
    // The entry registered under exactly T (a base class finds nothing). Throws
    // EmptyReferenceError naming T when there is none or it has been destroyed.
    template <class T>
    T& Get() const {
        static_assert(std::is_base_of_v<Base, T>);
        const std::type_index type(typeid(T));
        for (const Entry& entry : _entries) {
            if (entry.type == type && entry.item) {
                return static_cast<T&>(*entry.item);
            }
        }
        throw class_registry_detail::MissingEntry(_kind, platform::TypeName<T>());
    }

    // True as soon as one entry's object is active in the hierarchy; the search stops there.
    bool AnyActive() const {
        for (const Entry& entry : _entries) {
            if (const Base* item = entry.item.Get();
                item && item->gameObject().ActiveInHierarchy()) {
                return true;
            }
        }
        return false;
    }

    // Number of classes registered.
    std::size_t Size() const { return _entries.size(); }

  private:
    struct Entry {
        std::type_index type;
        platform::Ref<Base> item;
    };

    std::string _kind;
    std::vector<Entry> _entries;  // in the order of adding
};

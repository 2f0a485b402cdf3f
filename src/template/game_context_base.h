// The game context: the template's typed property bag. Game code and authored assets read and
// write values by property id; every successful write raises the property's OnPropertyChanged
// and the whole bag's OnContextChanged, synchronously, inside the write.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/asset.h"
#include "core/event.h"
#include "template/game_context_properties_collection.h"
#include "template/game_context_property.h"
#include "template/game_context_value.h"

namespace Torvik::Internal::BaseTemplate {

class GameContextBase {
  public:
    using PropertiesCollections = std::vector<platform::Asset<GameContextPropertiesCollection>>;

    GameContextBase() = default;
    GameContextBase(const GameContextBase&) = delete;
    GameContextBase& operator=(const GameContextBase&) = delete;
    virtual ~GameContextBase() = default;

    // Raised with the context at the start of Initialize, for every property added and after
    // every successful write (also one that stores the value already held).
    platform::Event<GameContextBase&> OnContextChanged;

    // ---- Properties ----
    // Adds the property under its id and raises OnContextChanged. False, with no change, when
    // the id is taken or the property is empty.
    bool AddProperty(std::shared_ptr<GameContextProperty> atr);
    // The property with exactly this id; nullptr when absent.
    std::shared_ptr<GameContextProperty> GetProperty(std::string_view id) const;

    // ---- Writing ----
    // Writes through the property's own SetValue, then raises OnContextChanged. False, with no
    // event, when the id is absent or the property refuses the value.
    virtual bool SetValue(std::string_view propertyId, GameContextValue newValue);
    // SetValue(id, GetInt(id) + newVal): one OnContextChanged. The sum wraps around at 32 bits.
    // An absent or non-integer property fails in the read, before anything is written.
    void AddToInt(std::string_view id, std::int32_t newVal);

    // ---- Reading ----
    // The property's value; empty when the id is absent.
    virtual GameContextValue GetValue(std::string_view propertyId) const;
    // The value taken as a T (GameContextValue::As): an integer, float or boolean read throws
    // EmptyReferenceError when the id is absent or the value empty and InvalidConversionError
    // for a value of another kind; any other T gives a std::optional<T>, empty when absent.
    template <class T>
    auto GetValue(std::string_view propertyId) const {
        return GetValue(propertyId).template As<T>(propertyId);
    }
    std::int32_t GetInt(std::string_view id) const { return GetValue<std::int32_t>(id); }
    float GetFloat(std::string_view id) const { return GetValue<float>(id); }

    // ---- Authored declarations ----
    // Starts a new, empty map and raises OnContextChanged; then, collection by collection and
    // property by property, parses each declaration and adds it. Of two declarations with the
    // same id the first one added stays; the later one is parsed but not added. Empty
    // collections and declarations are skipped.
    virtual void Initialize(const PropertiesCollections& propertiesCollections);
    // Parses every declaration again and writes each one that the map holds back through
    // SetValue (one OnContextChanged each). A declaration that lost a duplicate-id contest is
    // only parsed: it never overwrites the one that won.
    virtual void Reset(const PropertiesCollections& propertiesCollections);

  protected:
    std::map<std::string, std::shared_ptr<GameContextProperty>, std::less<>> m_properties;

  private:
    // Calls `visit` on every non-empty declaration, in collection order, then authored order.
    static void ForEachDeclaration(
        const PropertiesCollections& propertiesCollections,
        const std::function<void(const std::shared_ptr<GameContextPropertyBase>&)>& visit);
};

}  // namespace Torvik::Internal::BaseTemplate

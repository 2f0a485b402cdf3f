/*
 * Keeps shared properties in a map by id and raises OnContextChanged inside each call that adds or
 * writes one. Initialize rebuilds the map through AddProperty, and Reset writes the declarations
 * back through SetValue. The map shares the declaration objects instead of copying them, so
 * parsing a declaration works on the same object that the context serves.
 */
#include "template/game_context_base.h"

namespace Torvik::Internal::BaseTemplate {

bool GameContextBase::AddProperty(std::shared_ptr<GameContextProperty> atr) {
    if (atr == nullptr || m_properties.contains(atr->Id())) {
        return false;
    }
    // Copied before atr is moved into the map.
    const std::string id = atr->Id();
    m_properties.emplace(id, std::move(atr));
    OnContextChanged.Raise(*this);
    return true;
}

std::shared_ptr<GameContextProperty> GameContextBase::GetProperty(std::string_view id) const {
    const auto found = m_properties.find(id);
    return found != m_properties.end() ? found->second : nullptr;
}

bool GameContextBase::SetValue(std::string_view propertyId, GameContextValue newValue) {
    // Held here: a handler of the property's event may replace the map.
    const std::shared_ptr<GameContextProperty> property = GetProperty(propertyId);
    if (property == nullptr || !property->SetValue(std::move(newValue))) {
        return false;
    }
    OnContextChanged.Raise(*this);
    return true;
}

void GameContextBase::AddToInt(std::string_view id, std::int32_t newVal) {
    // Added as unsigned because signed overflow is undefined: 2147483647 + 1 gives -2147483648.
    const auto sum = static_cast<std::uint32_t>(GetInt(id)) + static_cast<std::uint32_t>(newVal);
    SetValue(id, static_cast<std::int32_t>(sum));
}

GameContextValue GameContextBase::GetValue(std::string_view propertyId) const {
    const auto found = m_properties.find(propertyId);
    return found != m_properties.end() ? found->second->Value() : GameContextValue();
}

void GameContextBase::Initialize(const PropertiesCollections& propertiesCollections) {
    m_properties = {};
    // Handlers called here see an empty context, before the first declaration is added.
    OnContextChanged.Raise(*this);
    ForEachDeclaration(propertiesCollections, [&](const auto& property) {
        property->ParseValue();
        AddProperty(property);
    });
}

void GameContextBase::Reset(const PropertiesCollections& propertiesCollections) {
    ForEachDeclaration(propertiesCollections, [&](const auto& property) {
        property->ParseValue();
        // Compares objects, not just ids: a second declaration of a taken id is another object and
        // is passed over.
        if (GetProperty(property->Id()) == property) {
            SetValue(property->Id(), property->Value());
        }
    });
}

void GameContextBase::ForEachDeclaration(
    const PropertiesCollections& propertiesCollections,
    const std::function<void(const std::shared_ptr<GameContextPropertyBase>&)>& visit) {
    for (const auto& collection : propertiesCollections) {
        if (!collection) {
            continue;
        }
        for (const auto& property : collection->Properties()) {
            if (property != nullptr) {
                visit(property);
            }
        }
    }
}

}  // namespace Torvik::Internal::BaseTemplate

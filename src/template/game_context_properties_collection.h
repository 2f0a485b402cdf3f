// An authored collection of game-context property declarations, in authored order. The context
// holds these very records, so the collection must stay loaded while the context is in use.
#pragma once

#include <memory>
#include <vector>

#include "template/game_context_property_base.h"

namespace Torvik::Internal::BaseTemplate {

class GameContextPropertiesCollection {
  public:
    using PropertyList = std::vector<std::shared_ptr<GameContextPropertyBase>>;

    GameContextPropertiesCollection() = default;
    explicit GameContextPropertiesCollection(PropertyList properties)
        : m_Properties(std::move(properties)) {}

    const PropertyList& Properties() const { return m_Properties; }

  private:
    PropertyList m_Properties;
};

}  // namespace Torvik::Internal::BaseTemplate

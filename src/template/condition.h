// A condition of a state transition, an authored asset: tested against the game context when the
// context changes. The base never holds; derived conditions say when they do.
#pragma once

#include "template/game_context_base.h"

namespace Torvik::Internal::BaseTemplate {

class Condition {
  public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    virtual ~Condition() = default;

    virtual bool CheckCondition(const GameContextBase& context) const;
};

}  // namespace Torvik::Internal::BaseTemplate

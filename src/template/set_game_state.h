// A button component that asks the template's game manager for one state: a press on the button
// on the same object calls SetGameState(stateIndex) on GameManagerBase's Instance.
#pragma once

#include <cstdint>

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "widgets/button.h"

namespace Torvik::Internal::BaseTemplate {

class SetGameState : public platform::Component {
  public:
    // ---- Set in the scene ----
    std::int32_t stateIndex = 0;  // the id of the requested state, read at each press

    std::int32_t StateIndex() const { return stateIndex; }

  protected:
    // Finds the button on this object and listens to its presses; a missing button throws
    // EmptyReferenceError naming the object.
    void OnCreate() override;

  private:
    platform::Ref<platform::Button> m_button;  // the button on this object, found at creation
    // Ends with the component, so a destroyed component is never called.
    platform::Connection _pressListener;
};

}  // namespace Torvik::Internal::BaseTemplate

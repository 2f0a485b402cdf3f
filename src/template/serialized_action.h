// An action asset: something a designer attaches where an action is expected, run through
// Invoke. The base does nothing.
#pragma once

namespace Torvik::Internal::BaseTemplate {

class SerializedAction {
  public:
    SerializedAction() = default;
    SerializedAction(const SerializedAction&) = delete;
    SerializedAction& operator=(const SerializedAction&) = delete;
    virtual ~SerializedAction() = default;

    virtual void Invoke() {}
};

}  // namespace Torvik::Internal::BaseTemplate

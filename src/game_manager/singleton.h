// Scene-wide single components. A class T derives from Singleton<T> (found, or created when the
// scene has none) or InitializableSingleton<T> (found and initialised once per component found;
// never created). Every other part reaches T through T::Instance().
#pragma once

#include "core/object.h"
#include "core/type_name.h"
#include "engine/engine.h"

// A component with an initialisation step run by InitializableSingleton when it is found.
class InitializableComponent : public platform::Component {
  public:
    virtual void Initialize() {}
};

template <class T>
class Singleton : public platform::Component {
  public:
    // The T of the loaded scene: the cached one while it lives, else the first one on an active
    // object, else a new one on a new object named after the class. Never empty.
    static T& Instance() {
        if (T* cached = m_instance.Get()) {
            return *cached;  // kept inline: parts call this every frame
        }
        return FindOrCreate();
    }

  protected:
    static inline platform::Ref<T> m_instance;

  private:
    static platform::Scene& Scene() { return platform::Engine::Current().GetScene(); }
    // The slow path of Instance, out of line so that the cached path inlines.
    [[gnu::noinline]] static T& FindOrCreate() {
        m_instance = Scene().template FindFirstObjectOfType<T>();
        if (!m_instance) {
            platform::GameObject& holder = Scene().CreateObject(platform::TypeName<T>());
            m_instance = &holder.AddComponent<T>();
        }
        return *m_instance;
    }
};

template <class T>
class InitializableSingleton : public InitializableComponent {
  public:
    // The T of the loaded scene, or empty when it has none on an active object. A newly found T
    // is initialised once.
    static platform::Ref<T> Instance() {
        if (!m_instance) {
            m_instance = platform::Engine::Current().GetScene().template FindFirstObjectOfType<T>();
            if (m_instance) {
                m_instance->Initialize();
            }
        }
        return m_instance;
    }

  protected:
    static inline platform::Ref<T> m_instance;
};

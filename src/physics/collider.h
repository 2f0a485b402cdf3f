// The base of the collision shapes an object carries (sphere, box, triangle mesh). A collider
// takes part in the physics world while it is enabled on an active object, following its object's
// world position, rotation and lossy scale; see physics_world.h for what it senses and when.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "core/component.h"
#include "physics/collider_body.h"

class btCollisionShape;

namespace platform {

// Names a collision shape by what makes it: colliders whose shapes have equal keys share one.
struct SharedShapeKey {
    enum class Kind : std::uint8_t { Sphere, Box };
    // The key of a shape of this kind with these world sizes (compared bit for bit).
    static SharedShapeKey Of(Kind kind, glm::vec3 size);

    Kind kind = Kind::Sphere;
    std::array<std::uint32_t, 3> sizeBits{};
    friend auto operator<=>(const SharedShapeKey&, const SharedShapeKey&) = default;
};

class Collider : public Component, private ColliderBody {
  public:
    // ---- Trigger volume or solid ----
    // A trigger senses solid colliders (OnTriggerEnter / OnTriggerExit on both objects); a solid
    // collider is what raycasts that ignore triggers hit. Solid by default.
    bool IsTrigger() const { return triggerSetting; }
    void SetIsTrigger(bool isTrigger);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their size, centre or mesh changes; the shape is rebuilt at the
    // next sync.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class ShapeLibrary;
    friend Collider& OwnerOf(ColliderBody& body);
    friend ColliderBody& BodyOfCollider(Collider& collider);

    // The collision shape at this world scale, around the shape's centre; nullptr when there is
    // nothing to collide with (the error log says why).
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 lossyScale) const = 0;
    // The key of the shape MakeShape makes at this scale, when equal keys always make equal shapes
    // and colliders may share it; nothing when the collider keeps a shape of its own.
    virtual std::optional<SharedShapeKey> ShapeKey(glm::vec3 /*lossyScale*/) const {
        return std::nullopt;
    }
    // Centre of the shape in the object's local coordinates.
    virtual glm::vec3 LocalCenter() const { return glm::vec3(0.0f); }
};

}  // namespace platform

/*
 * Undoes any inherited rotation each frame by writing the identity quaternion, w first.
 */
#include "ui/freeze_rotation.h"

#include <glm/gtc/quaternion.hpp>

#include "core/transform.h"

void FreezeRotation::OnUpdate() {
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

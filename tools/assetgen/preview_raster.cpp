/*
 * Draws a mesh into a square of an image on the CPU. PosedMesh bends a copy of a model's mesh to
 * one key of a clip by linear blend skinning. DrawPreview projects a mesh in parallel along one of
 * the fixed views and fills its triangles, using a depth buffer of its own. Surfaces whose normals
 * point well away from the viewer come out magenta.
 */
#include "preview_raster.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

namespace {

// The view's screen axes (right, up) and the axis towards the viewer.
struct ViewAxes {
    glm::vec3 right, up, toward;
};

// Each set obeys right = toward x up and up = right x toward. For Front that makes right -x, so
// the model's +x is drawn to the left.
ViewAxes Axes(PreviewView view) {
    switch (view) {
        case PreviewView::Front:
            return {{-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
        case PreviewView::Side:
            return {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
        case PreviewView::ThreeQuarter:
            break;
    }
    const glm::vec3 toward = glm::normalize(glm::vec3(0.6f, 0.35f, 0.8f));
    const glm::vec3 right = glm::normalize(glm::cross(toward, glm::vec3(0.0f, 1.0f, 0.0f)));
    return {right, glm::cross(right, toward), toward};
}

}  // namespace

MeshData PosedMesh(const ModelData& model, const Clip* clip, float seconds) {
    MeshData mesh = model.mesh;
    if (clip == nullptr || model.skeleton.empty()) {
        return mesh;
    }
    std::size_t key = 0;
    // Finds the last key at or before `seconds` and holds it, with no blending: for times 0, 0.5
    // and 1, a request for 0.7 gives key 1. A time past the end gives the last key.
    while (key + 1 < clip->times.size() && clip->times[key + 1] <= seconds) {
        ++key;
    }
    std::vector<glm::mat4> world;
    std::vector<glm::mat4> skinning;
    glm::vec3 bind(0.0f);
    std::vector<glm::vec3> binds;
    for (std::size_t j = 0; j < model.skeleton.size(); ++j) {
        const Joint& joint = model.skeleton[j];
        glm::vec3 translation = joint.translation;
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        for (const JointTrack& track : clip->tracks) {
            if (track.joint == static_cast<int>(j)) {
                if (!track.rotations.empty())
                    rotation = track.rotations[key];
                if (!track.translations.empty())
                    translation = track.translations[key];
            }
        }
        const glm::mat4 local =
            glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation);
        // Reads the parent's finished matrix, so parents must come before their children.
        world.push_back(joint.parent < 0 ? local : world[joint.parent] * local);
        bind = joint.parent < 0 ? joint.translation : binds[joint.parent] + joint.translation;
        binds.push_back(bind);
        // Takes a vertex from its bind position into the joint's space, then out to the posed
        // place. With the whole chain in its bind pose this is the identity.
        skinning.push_back(world.back() * glm::translate(glm::mat4(1.0f), -bind));
    }
    for (Vertex& vertex : mesh.vertices) {
        glm::mat4 blend(0.0f);
        for (int i = 0; i < 4; ++i) {
            blend += skinning[vertex.joints[i]] * vertex.weights[i];
        }
        vertex.position = glm::vec3(blend * glm::vec4(vertex.position, 1.0f));
        // A w of 0 keeps the translation out. Blended rotations can shorten a vector, hence the
        // normalising.
        vertex.normal = glm::normalize(glm::vec3(blend * glm::vec4(vertex.normal, 0.0f)));
    }
    return mesh;
}

void DrawPreview(Image& image, int left, int top, int size, const MeshData& mesh, PreviewView view,
                 glm::vec3 center, float span) {
    const ViewAxes axes = Axes(view);
    const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.8f, 0.6f));
    // Larger means nearer, so the lowest value lets the first surface in. The buffer lasts for one
    // call, so a later call draws over an earlier one whatever the depth.
    std::vector<float> depth(static_cast<std::size_t>(size) * size,
                             std::numeric_limits<float>::lowest());
    const float scale = static_cast<float>(size) / span;
    // With size 200 and span 2 the scale is 100, and a point 0.5 to the right of and 0.5 above
    // `center` lands at (150, 50): going up lowers y.
    const auto project = [&](glm::vec3 p) {
        const glm::vec3 d = p - center;
        return glm::vec3(static_cast<float>(size) * 0.5f + glm::dot(d, axes.right) * scale,
                         static_cast<float>(size) * 0.5f - glm::dot(d, axes.up) * scale,
                         glm::dot(d, axes.toward));
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vertex* v[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]],
                              &mesh.vertices[mesh.indices[t + 2]]};
        const glm::vec3 s[3] = {project(v[0]->position), project(v[1]->position),
                                project(v[2]->position)};
        // Twice the signed area. The sign cancels out in the weights, so both windings are drawn;
        // zero means a triangle seen edge-on and cannot be a divisor.
        const float area =
            (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (area == 0.0f)
            continue;
        const int minX = std::max(0, static_cast<int>(std::min({s[0].x, s[1].x, s[2].x})));
        const int maxX =
            std::min(size - 1, static_cast<int>(std::max({s[0].x, s[1].x, s[2].x})) + 1);
        const int minY = std::max(0, static_cast<int>(std::min({s[0].y, s[1].y, s[2].y})));
        const int maxY =
            std::min(size - 1, static_cast<int>(std::max({s[0].y, s[1].y, s[2].y})) + 1);
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float w0 =
                    ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                const float w1 =
                    ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                    continue;
                const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                float& stored = depth[static_cast<std::size_t>(y) * size + x];
                if (z <= stored)
                    continue;
                stored = z;
                const glm::vec3 normal =
                    glm::normalize(v[0]->normal * w0 + v[1]->normal * w1 + v[2]->normal * w2);
                // Smooth normals can lean a little past the silhouette, so up to about 101 degrees
                // from the viewer still counts as front. The depth is already stored, so a back
                // face hides what lies behind it.
                if (glm::dot(normal, axes.toward) < -0.2f) {
                    image.Set(left + x, top + y,
                              {1.0f, 0.0f, 1.0f, 1.0f});  // a back face seen: magenta
                    continue;
                }
                const glm::vec4 color = v[0]->color * w0 + v[1]->color * w1 + v[2]->color * w2;
                // Brightness runs from 0.45 away from the light to 1 facing it; a dot product of
                // 0.5 gives 0.725.
                const float lit = 0.45f + 0.55f * std::max(glm::dot(normal, light), 0.0f);
                image.Set(left + x, top + y, glm::vec4(glm::vec3(color) * lit, 1.0f));
            }
        }
    }
}

}  // namespace assetgen

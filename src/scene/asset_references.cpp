/*
 * Reads content fields that name a model or an image. ReadPath checks that the field is there and
 * has the right extension, and its false result ends the read before anything is loaded. The model
 * or image is then checked inside CheckWith under the field's name.
 */
#include "scene/asset_references.h"

#include "content/content_files.h"
#include "model/model_files.h"

namespace {

// The size test must come first: for a text shorter than `end` the subtraction would wrap around
// and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Reads the path in field `name`; false when the field is left out.
bool ReadPath(JsonFields& fields, std::string_view name, std::string& path,
              std::string_view extension, const std::string& expected) {
    if (!fields.Has(name)) {
        fields.Expect(!fields.MissingFieldsAreErrors(), name, expected);
        fields.Read(name, path);  // a known field all the same
        return false;
    }
    fields.Read(name, path);
    // The strict size test refuses a bare extension: ".glb" has 4 characters, not more than 4.
    fields.Expect(EndsWith(path, extension) && path.size() > extension.size(), name, expected);
    return true;
}

}  // namespace

void ReadModelReference(JsonFields& fields, std::string_view name, ModelReference& reference,
                        const std::vector<platform::StateClips>& clips) {
    if (!ReadPath(fields, name, reference.path, ".glb",
                  "the content path of a model file (.glb), e.g. \"assets/hook.glb\"")) {
        return;
    }
    fields.CheckWith(name, [&reference, &clips] {
        reference.model = platform::LoadModelFile(reference.path);
        // An empty table skips the clip check, so a model without animation passes.
        if (!clips.empty()) {
            platform::CheckClipTable(*reference.model, clips,
                                     platform::ContentDisplayName(reference.path));
        }
    });
}

void ReadTextureReference(JsonFields& fields, std::string_view name, std::string& path) {
    if (!ReadPath(fields, name, path, ".png",
                  "the content path of a PNG image, e.g. \"assets/ice.png\"")) {
        return;
    }
    fields.CheckWith(name, [&path] { platform::CheckPngFile(path); });
}

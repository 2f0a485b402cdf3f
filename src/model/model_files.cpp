#include "model/model_files.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "content/content_files.h"
#include "model/model_loader.h"
#include "model/png_check.h"

namespace platform {
namespace {

// What a file's bytes gave last time; the bytes decide whether it still holds.
template <class T>
struct CachedFile {
    std::string bytes;
    T value;
};

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

// The folder part of a content path: "assets/angler.glb" gives "assets".
std::string_view FolderOf(std::string_view relativePath) {
    const std::size_t slash = relativePath.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view() : relativePath.substr(0, slash);
}

}  // namespace

namespace {

// The model in the file's bytes, loaded the first time these bytes are seen.
std::shared_ptr<const ModelAsset> CachedModel(std::string_view relativePath, std::string bytes) {
    static std::map<std::string, CachedFile<std::shared_ptr<const ModelAsset>>, std::less<>> cache;
    {
        const std::lock_guard lock(CacheMutex());
        const auto found = cache.find(relativePath);
        if (found != cache.end() && found->second.bytes == bytes) {
            return found->second.value;
        }
    }
    auto model = std::make_shared<const ModelAsset>(
        LoadModel(bytes, ContentDisplayName(relativePath), FolderOf(relativePath)));
    const std::lock_guard lock(CacheMutex());
    cache.insert_or_assign(std::string(relativePath),
                           CachedFile<std::shared_ptr<const ModelAsset>>{std::move(bytes), model});
    return model;
}

}  // namespace

std::shared_ptr<const ModelAsset> LoadModelFile(std::string_view relativePath) {
    auto model = CachedModel(relativePath, ReadContentFile(relativePath));
    // The texture is checked at every load: it may have changed while the model did not.
    if (!model->material->texture.empty()) {
        try {
            CheckPngFile(model->material->texture);
        } catch (const ContentError& error) {
            throw ContentError(ContentDisplayName(relativePath) + ": its texture: " + error.what());
        }
    }
    return model;
}

void CheckPngFile(std::string_view relativePath) {
    static std::map<std::string, std::string, std::less<>> checked;  // path -> bytes that passed
    std::string bytes = ReadContentFile(relativePath);
    {
        const std::lock_guard lock(CacheMutex());
        const auto found = checked.find(relativePath);
        if (found != checked.end() && found->second == bytes) {
            return;
        }
    }
    CheckPng(bytes, ContentDisplayName(relativePath));
    const std::lock_guard lock(CacheMutex());
    checked.insert_or_assign(std::string(relativePath), std::move(bytes));
}

}  // namespace platform

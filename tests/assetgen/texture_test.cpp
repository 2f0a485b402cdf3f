// The committed textures: square PNGs of the contract's sizes that tile without a seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/content_files.h"

// Private to this file: the tinygltf library carries its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    int At(int x, int y, int channel) const { return rgba[(y * width + x) * 4 + channel]; }
};

Decoded Decode(const std::string& name) {
    const std::string path = (platform::ContentRoot() / "assets" / name).string();
    Decoded image;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    EXPECT_NE(pixels, nullptr) << path;
    if (pixels != nullptr) {
        image.rgba.assign(pixels, pixels + image.width * image.height * 4);
        stbi_image_free(pixels);
    }
    return image;
}

// The mean difference of colour between column `a` and column `b`.
double ColumnDifference(const Decoded& image, int a, int b) {
    double sum = 0.0;
    for (int y = 0; y < image.height; ++y) {
        for (int channel = 0; channel < 3; ++channel) {
            sum += std::abs(image.At(a, y, channel) - image.At(b, y, channel));
        }
    }
    return sum / image.height;
}

// The same for rows: the image seen turned a quarter.
Decoded Turned(const Decoded& image) {
    Decoded turned = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                turned.rgba[(x * image.width + y) * 4 + channel] = image.At(x, y, channel);
            }
        }
    }
    return turned;
}

TEST(TextureTest, TexturesAreSquareAndTileWithoutASeam) {
    for (const std::string name : {"ice.png", "snow.png", "water.png"}) {
        SCOPED_TRACE(name);
        const Decoded image = Decode(name);
        ASSERT_EQ(image.width, image.height);
        EXPECT_TRUE(image.width == 256 || image.width == 512) << image.width;
        for (const Decoded& view : {image, Turned(image)}) {
            // Across the wrap the colour changes no more than between neighbours inside.
            double inside = 0.0;
            for (int x = 0; x + 1 < view.width; ++x) {
                inside += ColumnDifference(view, x, x + 1);
            }
            inside /= view.width - 1;
            EXPECT_LT(ColumnDifference(view, view.width - 1, 0), inside * 2.0 + 1.0);
        }
    }
}

TEST(TextureTest, IceShowsCracksAndSnowAndIsBlueWhite) {
    const Decoded ice = Decode("ice.png");
    ASSERT_FALSE(ice.rgba.empty());
    int bright = 0;
    int blue = 0;
    for (int y = 0; y < ice.height; ++y) {
        for (int x = 0; x < ice.width; ++x) {
            bright += ice.At(x, y, 0) > 235 && ice.At(x, y, 2) > 240;
            blue += ice.At(x, y, 2) > ice.At(x, y, 0) + 25;
        }
    }
    const int pixels = ice.width * ice.height;
    // Snow and cracks are near-white; clear ice is bluer than it is red.
    EXPECT_GT(bright, pixels / 20);
    EXPECT_GT(blue, pixels / 4);
}

}  // namespace

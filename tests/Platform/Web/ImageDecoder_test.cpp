#include "Web/ImageDecoder.h"

#include "Foundation/FileIO.h"
#include "support/PixelProbe.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string picture(const std::string& name)
{
    const char* source = std::getenv("HONGYUE_SOURCE_DIR");
    return FileIO::read(
        std::string(source ? source : ".") + "/tools/page-server/pages/images/" + name)
        .value_or("");
}

std::string encodedPng(int width, int height)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, 0xFF000080);  // red, half transparent
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr);
    std::string bytes(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

TEST(ImageDecoder, DecodesPngJpegAndGif)
{
    const struct {
        const char* name;
        int width;
        int height;
        Surface::Pixel probe;
        int tolerance;
    } cases[] = {
        {"teal.png", 40, 40, {0x00, 0xA0, 0xA0, 255}, 0},
        {"photo.jpg", 120, 80, {0xFB, 0xC0, 0x2D, 255}, 12},
        {"icon.gif", 16, 16, {0x15, 0x65, 0xC0, 255}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto surface = ImageDecoder::decode(picture(c.name));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->width(), c.width);
        EXPECT_EQ(surface->height(), c.height);
        EXPECT_TRUE(pixelNear(*surface, c.width / 2, c.height / 2, c.probe, c.tolerance));
    }
}

TEST(ImageDecoder, KeepsTransparency)
{
    const auto surface = ImageDecoder::decode(encodedPng(3, 3));
    ASSERT_TRUE(surface);
    EXPECT_TRUE(pixelNear(*surface, 1, 1, {255, 0, 0, 128}, 2));
}

TEST(ImageDecoder, RefusesGarbageCutPicturesAndHugeOnes)
{
    const std::string png = picture("teal.png");
    EXPECT_FALSE(ImageDecoder::decode(""));
    EXPECT_FALSE(ImageDecoder::decode("not a picture at all"));
    EXPECT_FALSE(ImageDecoder::decode(png.substr(0, 24))) << "only the header";
    EXPECT_FALSE(ImageDecoder::decode(encodedPng(ImageDecoder::kMaxSide + 1, 1)));
    EXPECT_TRUE(ImageDecoder::decode(encodedPng(ImageDecoder::kMaxSide, 1)));
}

}  // namespace

// The Windows icon file: its pictures read back from the bytes as Windows reads them (bottom-up
// rows, B G R A), and the committed packaging/windows/oberbeck.ico is the program's own drawing.

#include "resources/ico_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/app_icon.h"

namespace oberbeck {
namespace {

std::uint32_t Read(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

// The pictures of an .ico file of 32-bit images, decoded on their own.
std::vector<PixelCanvas> Decode(const std::string& ico) {
  EXPECT_EQ(Read(ico, 0, 2), 0u);
  EXPECT_EQ(Read(ico, 2, 2), 1u);  // an icon
  std::vector<PixelCanvas> pictures;
  const std::uint32_t count = Read(ico, 4, 2);
  std::size_t expectedOffset = 6 + 16 * count;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int side = Read(ico, entry, 1) == 0 ? 256 : static_cast<int>(Read(ico, entry, 1));
    EXPECT_EQ(Read(ico, entry + 1, 1), static_cast<std::uint32_t>(side % 256));
    EXPECT_EQ(Read(ico, entry + 6, 2), 32u);
    const std::uint32_t size = Read(ico, entry + 8, 4);
    const std::uint32_t offset = Read(ico, entry + 12, 4);
    EXPECT_EQ(offset, expectedOffset);  // the images follow one another
    expectedOffset += size;
    EXPECT_EQ(Read(ico, offset, 4), 40u);
    EXPECT_EQ(Read(ico, offset + 4, 4), static_cast<std::uint32_t>(side));
    EXPECT_EQ(Read(ico, offset + 8, 4), static_cast<std::uint32_t>(2 * side));
    PixelCanvas picture(side, side, clBlack);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const std::size_t at =
            offset + 40 + 4 * (static_cast<std::size_t>(side - 1 - y) * side + x);
        EXPECT_EQ(Read(ico, at + 3, 1), 0xFFu);    // opaque
        picture.SetPixel(x, y, Read(ico, at, 3));  // B G R as 0x00RRGGBB
      }
    // The mask: all zero (every pixel shown).
    const std::size_t maskAt = offset + 40 + 4 * static_cast<std::size_t>(side) * side;
    for (std::size_t at = maskAt; at < offset + size; ++at) EXPECT_EQ(ico.at(at), '\0');
    pictures.push_back(picture);
  }
  EXPECT_EQ(expectedOffset, ico.size());
  return pictures;
}

TEST(IcoFile, PicturesReadBackPixelForPixel) {
  const std::vector<PixelCanvas> sizes = AppIconSizes();
  ASSERT_EQ(sizes.size(), 3u);
  const std::vector<PixelCanvas> decoded = Decode(IcoFile(sizes));
  ASSERT_EQ(decoded.size(), sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(decoded[i].Width(), kIconSize << i);
    EXPECT_EQ(decoded[i].Pixels(), sizes[i].Pixels()) << "picture " << i;
  }
  // The largest size is written as 0 in the directory.
  EXPECT_EQ(Decode(IcoFile({PixelCanvas(256, 256, clBlue)})).front().Pixel(255, 0), clBlue);
}

TEST(IcoFile, RefusesPicturesWindowsCannotShow) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{32, 16}, {257, 257}, {0, 0}})
    EXPECT_THROW(IcoFile({PixelCanvas(width, height, clBlack)}), std::invalid_argument)
        << width << " x " << height;
}

TEST(IcoFile, TheWindowsProgramsIconIsTheProgramsDrawing) {
  const char* const path = OBERBECK_TEST_DATA_DIR "/../../../packaging/windows/oberbeck.ico";
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::string committed{std::istreambuf_iterator<char>(file), {}};
  EXPECT_TRUE(committed == IcoFile(AppIconSizes()))
      << path << " is not the icon's drawing: write it again with "
      << "`build/packaging/make_icons --ico packaging/windows/oberbeck.ico`";
}

}  // namespace
}  // namespace oberbeck

#include "resources/ico_file.h"

#include <cstdint>
#include <stdexcept>

#include "resources/app_icon.h"

namespace oberbeck {

namespace {

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER

// Bytes of one picture's image: its header, its pixels bottom-up as B, G, R, A, and its mask of
// one bit per pixel with rows padded to four bytes.
std::uint32_t ImageSize(int side) {
  const auto n = static_cast<std::uint32_t>(side);
  return kInfoHeaderSize + n * n * 4 + (n + 31) / 32 * 4 * n;
}

}  // namespace

std::vector<PixelCanvas> AppIconSizes() {
  return {AppIcon(1), AppIcon(2), AppIcon(4)};
}

std::string IcoFile(const std::vector<PixelCanvas>& pictures) {
  std::string out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<unsigned>(pictures.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (const PixelCanvas& picture : pictures) {
    const int side = picture.Width();
    if (side != picture.Height() || side < 1 || side > 256)
      throw std::invalid_argument("an icon picture is square, 1 to 256 pixels");
    out += static_cast<char>(side & 0xFF);  // 256 is written as 0
    out += static_cast<char>(side & 0xFF);
    out += '\0';     // no palette
    out += '\0';     // reserved
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, ImageSize(side));
    Put32(out, offset);
    offset += ImageSize(side);
  }
  for (const PixelCanvas& picture : pictures) {
    const int side = picture.Width();
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(side));
    Put32(out, static_cast<std::uint32_t>(2 * side));  // the pixels and the mask below them
    Put16(out, 1);
    Put16(out, 32);
    for (int field = 0; field < 6; ++field)
      Put32(out, 0);  // uncompressed; sizes and colours unused
    for (int y = side - 1; y >= 0; --y) {
      for (int x = 0; x < side; ++x) {
        const Color color = picture.Pixel(x, y);
        out += static_cast<char>(color & 0xFF);
        out += static_cast<char>((color >> 8) & 0xFF);
        out += static_cast<char>((color >> 16) & 0xFF);
        out += static_cast<char>(0xFF);
      }
    }
    out.append(static_cast<std::size_t>((side + 31) / 32 * 4 * side), '\0');
  }
  return out;
}

}  // namespace oberbeck

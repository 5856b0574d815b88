// Writes the application icon at the usual hicolor sizes as PNG files, from the same drawing the
// main window shows: make_icons <output directory>. Each size is the 32 x 32 picture scaled by a
// whole factor, pixel for pixel, so every rendering stays as crisp as the original.
// make_icons --ico <file> writes the Windows program's icon file instead
// (packaging/windows/oberbeck.ico, which a core test compares with the drawing).

#include <QDir>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>

#include "resources/app_icon.h"
#include "resources/ico_file.h"

namespace {

QImage ToImage(const oberbeck::PixelCanvas& canvas) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) image.setPixel(x, y, 0xFF000000u | canvas.Pixel(x, y));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--ico") {
    const std::string bytes = oberbeck::IcoFile(oberbeck::AppIconSizes());
    std::ofstream file(argv[2], std::ios::binary);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons <output directory> | make_icons --ico <file>\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (const int scale : {1, 2, 4, 8}) {
    const int size = oberbeck::kIconSize * scale;
    const QString dir = QStringLiteral("%1x%1/apps").arg(size);
    const QImage image = ToImage(oberbeck::AppIcon(scale));
    if (!out.mkpath(dir) ||
        !image.save(out.filePath(dir + QStringLiteral("/ru.physlab.Oberbeck.png")), "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write the %dx%d icon\n", size, size);
      return 1;
    }
  }
  return 0;
}

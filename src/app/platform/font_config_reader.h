#pragma once
// Reading the system's font configuration (fontconfig's files and font caches) is the largest
// single piece of work before a window's first text, and needs no display: a second thread does it
// while the application connects to the display server. Qt finds it done when it first lists the
// fonts. Where the program is not built with fontconfig, nothing is done.

#include <thread>

class TFontConfigReader {
 public:
  TFontConfigReader();   // starts reading
  ~TFontConfigReader();  // waits for the end of the reading
  // Waits until the configuration has been read; call before the first use of a font.
  void Wait();

  TFontConfigReader(const TFontConfigReader&) = delete;
  TFontConfigReader& operator=(const TFontConfigReader&) = delete;

 private:
  std::thread thread_;
};

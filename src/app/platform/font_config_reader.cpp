#include "platform/font_config_reader.h"

#if defined(OBERBECK_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

TFontConfigReader::TFontConfigReader() {
#if defined(OBERBECK_FONTCONFIG)
  // FcInit loads the default configuration once per process; Qt's later call returns at once.
  thread_ = std::thread([] { FcInit(); });
#endif
}

TFontConfigReader::~TFontConfigReader() {
  Wait();
}

void TFontConfigReader::Wait() {
  if (thread_.joinable()) thread_.join();
}

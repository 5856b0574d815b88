// The least any X client pays to change part of its window 100 times a second: a window of the main
// window's client size, and every 10 ms (poll's timeout, measured from the last wake-up) one image
// of the stopwatch's painted rows (121 x 25 pixels) put into it over the connection, with nothing
// else done: no toolkit, no event loop beyond reading the server's events.

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fputs("tick_floor_xcb: no display\n", stderr);
    return EXIT_FAILURE;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 788, 536, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  const char title[] = "Tick floor (xcb)";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, sizeof title - 1, title);
  xcb_map_window(connection, window);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, window, 0, nullptr);
  xcb_flush(connection);

  constexpr int kWidth = 121, kHeight = 25;
  std::vector<std::uint32_t> pixels(kWidth * kHeight);
  pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
  auto next = std::chrono::steady_clock::now();
  for (std::uint32_t tick = 0;; ++tick) {
    next += std::chrono::milliseconds(10);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
        next - std::chrono::steady_clock::now());
    if (wait.count() > 0) poll(&server, 1, static_cast<int>(wait.count()));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
    if (xcb_connection_has_error(connection)) return EXIT_SUCCESS;  // the server went away
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (tick + i) & 0x00FF00;
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kWidth, kHeight, 16, 464, 0,
                  screen->root_depth, static_cast<std::uint32_t>(pixels.size() * 4),
                  reinterpret_cast<const std::uint8_t*>(pixels.data()));
    xcb_flush(connection);
  }
}

// Start-up probe: starts a program and reports, from outside, when its window is mapped and when
// it is painted, polled every millisecond through the X server (plain xcb, so that the probe itself
// starts at once and costs the server little).
//
//   startup_probe <x> <y> <title part> <program> [arguments...]
//
// Mapped: a top-level window whose title contains <title part> is viewable. Painted: its client
// pixel (x, y) reads pure red (255, 0, 0). Prints "<pid> <mapped µs> <painted µs>", counted from
// just before the program is started, and leaves the program running (the caller ends it). Gives
// up after 30 s (exit status 1).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

static int64_t now_us(void) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

static void pause_1ms(void) {
  timespec t{0, 1000000};
  nanosleep(&t, nullptr);
}

static int title_contains(xcb_connection_t* c, xcb_window_t w, xcb_atom_t type, xcb_atom_t name,
                          const char* part) {
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr);
  int found = 0;
  if (r != nullptr) {
    const std::string text(static_cast<const char*>(xcb_get_property_value(r)),
                           static_cast<std::size_t>(xcb_get_property_value_length(r)));
    found = text.find(part) != std::string::npos;
    free(r);
  }
  return found;
}

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(r);
  return a;
}

static xcb_window_t find_window(xcb_connection_t* c, xcb_window_t root, xcb_atom_t utf8,
                                xcb_atom_t net_name, const char* part) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  xcb_window_t found = XCB_WINDOW_NONE;
  if (tree == nullptr) return found;
  xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_WINDOW_NONE; ++i) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
    int viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    if (viewable && (title_contains(c, children[i], utf8, net_name, part) ||
                     title_contains(c, children[i], XCB_ATOM_STRING, XCB_ATOM_WM_NAME, part)))
      found = children[i];
  }
  free(tree);
  return found;
}

static int is_red(xcb_connection_t* c, xcb_window_t w, int x, int y) {
  xcb_get_image_reply_t* r =
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, static_cast<int16_t>(x),
                                        static_cast<int16_t>(y), 1, 1, ~0u),
                          nullptr);
  int red = 0;
  if (r != nullptr) {
    // 24-bit depth in 32-bit little-endian pixels: blue, green, red, unused.
    const uint8_t* p = xcb_get_image_data(r);
    red = xcb_get_image_data_length(r) >= 3 && p[0] == 0 && p[1] == 0 && p[2] == 255;
    free(r);
  }
  return red;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s x y title-part program [arguments...]\n", argv[0]);
    return 2;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]);
  const char* part = argv[3];
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "no X display\n");
    return 2;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_atom_t utf8 = atom(c, "UTF8_STRING"), net_name = atom(c, "_NET_WM_NAME");

  const int64_t start = now_us();
  pid_t pid = fork();
  if (pid == 0) {
    // The program's output goes where the probe's errors go: the probe's own output is read to
    // its end by the caller, which must not wait for the program.
    dup2(2, 1);
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  const int64_t deadline = start + 30000000;
  auto alive = [&] { return now_us() <= deadline && waitpid(pid, nullptr, WNOHANG) == 0; };
  xcb_window_t w = XCB_WINDOW_NONE;
  while ((w = find_window(c, root, utf8, net_name, part)) == XCB_WINDOW_NONE && alive())
    pause_1ms();
  const int64_t mapped = now_us() - start;
  while (w != XCB_WINDOW_NONE && !is_red(c, w, x, y) && alive()) pause_1ms();
  const int64_t painted = now_us() - start;
  if (w == XCB_WINDOW_NONE || !is_red(c, w, x, y)) {
    fprintf(stderr, "%s: no window \"%s\" painted within 30 s\n", argv[4], part);
    kill(pid, SIGTERM);
    xcb_disconnect(c);
    return 1;
  }
  printf("%d %lld %lld\n", static_cast<int>(pid), static_cast<long long>(mapped),
         static_cast<long long>(painted));
  xcb_disconnect(c);
  return 0;
}

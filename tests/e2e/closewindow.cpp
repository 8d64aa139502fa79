// SPDX-License-Identifier: GPL-3.0-or-later
// close-window WINDOW_ID: asks an X client to close one of its windows, as a window manager's
// close box does, by sending it the WM_DELETE_WINDOW client message. Without a window manager
// no standard tool does this: `xdotool windowclose` destroys the window instead, and
// `wmctrl -c` asks a window manager that is not there.
#include "xatom.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool SendDeleteWindow(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = InternAtom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = InternAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    if (message.type == XCB_ATOM_NONE || message.data.data32[0] == XCB_ATOM_NONE)
        return false;
    // An empty event mask sends the event to the client that created the window.
    const auto cookie = xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                               reinterpret_cast<const char *>(&message));
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection, cookie), &std::free);
    return !error;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    char *end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (*argv[1] == '\0' || *end != '\0' || window == 0 || window > UINT32_MAX) {
        std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        xcb_disconnect(connection);
        return 1;
    }
    const bool sent = SendDeleteWindow(connection, static_cast<xcb_window_t>(window));
    xcb_disconnect(connection);
    if (!sent)
        std::fprintf(stderr, "%s: could not send WM_DELETE_WINDOW to %s\n", argv[0], argv[1]);
    return sent ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

namespace TestSupport {

// A key event to WINDOW through the X server, as the server sends a key of its keyboard (a press
// or a release, with its time stamp). Sent, not flushed: the caller chooses when events go.
inline void SendX11Key(xcb_connection_t *connection, xcb_window_t window, uint8_t type,
                       xcb_keycode_t code, xcb_timestamp_t time)
{
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = code;
    event.time = time;
    event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    event.event = window;
    event.same_screen = 1;
    const uint32_t mask =
        type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(connection, 0, window, mask, reinterpret_cast<const char *>(&event));
}

} // namespace TestSupport

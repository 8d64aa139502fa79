// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11keyrepeat.h"

#if CENTROID_QT_X11_REPEATS_LOOK_REAL
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <xcb/xcb.h>
// xcb's XKB header, written for C, names a member "explicit", a keyword in C++: the macro
// renames it, which clang would otherwise warn of.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#ifdef __clang__
#pragma clang diagnostic pop
#endif

#include <cstdlib>

namespace Toolkit {

namespace {

constexpr char MarkerName[] = "centroidKeyRepeatMarker";

// Asks the X server to send a held key's repeats to this connection as presses alone. The
// replies are not waited for, so that start-up costs no round trip: where the server refuses,
// a repeat still comes as a release and a press, which RepeatMarker leaves as Qt marked them.
// Qt's keyboard has already taken XKB into use on the connection, which the server needs before
// any other XKB request; doing it again keeps this independent of that.
void AskForRepeatsAsPresses(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (xkb == nullptr || !xkb->present)
        return;
    // A discarded reply takes its error with it, so nothing reaches Qt's error report.
    xcb_discard_reply(
        connection,
        xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION).sequence);
    constexpr uint32_t Flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD,
                                                           Flag, Flag, 0, 0, 0)
                                      .sequence);
    xcb_flush(connection);
}

// Whether the X server holds the key down now.
bool KeyDown(xcb_connection_t *connection, quint32 code)
{
    xcb_generic_error_t *error = nullptr;
    xcb_query_keymap_reply_t *keymap =
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), &error);
    // An error comes back here, not as an event that Qt would report.
    std::free(error);
    const bool down = keymap && code < 256 && (keymap->keys[code / 8] & (1u << (code % 8))) != 0;
    std::free(keymap);
    return down;
}

// Watches the windows that get the keyboard's focus, where Qt delivers key events. As a window's
// own filter it sees them after the application's filters, among them the screen readers' bridge,
// which holds each key event back and later sends a copy of it: so each key event is seen once,
// in the X server's order. A press of the key pressed last, with no release between, is a repeat.
class RepeatMarker : public QObject {
public:
    RepeatMarker(xcb_connection_t *connection, QObject *parent)
        : QObject(parent)
        , connection_(connection)
    {
        setObjectName(QLatin1String(MarkerName));
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &RepeatMarker::FocusMovedTo);
        FocusMovedTo(QGuiApplication::focusWindow());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The key's X key code; 0 for an event that no key made (one the program sends itself).
        const quint32 code = key->nativeScanCode();
        if (event->type() == QEvent::KeyRelease) {
            if (code == held_)
                held_ = 0;
            return false;
        }
        if (code == 0 || code != held_ || key->isAutoRepeat()) {
            held_ = code;
            return false;
        }
        QKeyEvent repeat(QEvent::KeyPress, key->key(), key->modifiers(), code,
                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(), true,
                         static_cast<quint16>(key->count()), key->device());
        repeat.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(watched, &repeat);
        key->setAccepted(repeat.isAccepted());
        return true;
    }

private:
    void FocusMovedTo(QWindow *window)
    {
        if (window != nullptr)
            window->installEventFilter(this);
        // A key released while another program had the focus sent its release there.
        if (held_ != 0 && !KeyDown(connection_, held_))
            held_ = 0;
    }

    xcb_connection_t *connection_;
    // The X key code of the key pressed last and not released since; 0 for none.
    quint32 held_ = 0;
};

} // namespace

void MarkKeyRepeats()
{
    // Qt's offscreen platform offers the X11 interface too, with no connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr ||
        qGuiApp->findChild<QObject *>(QLatin1String(MarkerName), Qt::FindDirectChildrenOnly))
        return;
    AskForRepeatsAsPresses(connection);
    new RepeatMarker(connection, qGuiApp);
}

} // namespace Toolkit
#endif

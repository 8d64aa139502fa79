// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11keyrepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <xcb/xcb.h>
// xcb's XKB header, written for C, names a member "explicit", a keyword in C++.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

namespace Toolkit {

namespace {

constexpr char MarkerName[] = "centroidKeyRepeatMarker";

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Owned(Reply *reply, xcb_generic_error_t *error)
{
    // An error comes back here, not as an event that Qt would report.
    std::free(error);
    return ReplyPtr<Reply>(reply, &std::free);
}

// Asks the X server to send a held key's repeats to this connection as presses alone; true
// when it does. Qt's keyboard has already taken XKB into use on the connection, which the
// server needs before any other XKB request; doing it again keeps this independent of that.
bool AskForRepeatsAsPresses(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (xkb == nullptr || !xkb->present)
        return false;
    xcb_generic_error_t *error = nullptr;
    const auto used =
        Owned(xcb_xkb_use_extension_reply(
                  connection,
                  xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
                  &error),
              error);
    if (!used || !used->supported)
        return false;
    constexpr uint32_t Flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    error = nullptr;
    const auto flags = Owned(
        xcb_xkb_per_client_flags_reply(
            connection,
            xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, Flag, Flag, 0, 0, 0),
            &error),
        error);
    return flags && (flags->value & Flag) != 0;
}

// Whether the X server holds the key down now.
bool KeyDown(xcb_connection_t *connection, quint32 code)
{
    xcb_generic_error_t *error = nullptr;
    const auto keymap =
        Owned(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), &error), error);
    return keymap && code < 256 && (keymap->keys[code / 8] & (1u << (code % 8))) != 0;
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
    if (AskForRepeatsAsPresses(connection))
        new RepeatMarker(connection, qGuiApp);
}

} // namespace Toolkit

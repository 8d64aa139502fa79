// SPDX-License-Identifier: GPL-3.0-or-later
// windows-list: prints each visible top-level window of the Windows session as Windows itself
// sees it, from the top of the z-order down, one a line, its fields separated by tabs:
//   HWND OWNER X_WINDOW LEFT TOP WIDTH HEIGHT FRAME_LEFT FRAME_TOP
//   CLIENT_LEFT CLIENT_TOP CLIENT_WIDTH CLIENT_HEIGHT TASKBAR ENABLED CLASS TITLE
// OWNER is the window's owner (0 for none); X_WINDOW the X11 window that Wine shows it in (0 for
// none, or not under Wine); LEFT to HEIGHT the window's rectangle, frame and resize borders
// included; FRAME_LEFT, FRAME_TOP the corner of the frame that the user sees: Windows 10 and 11
// draw no resize border on the left, right and bottom, which still belongs to the rectangle
// (the desktop window manager's bounds where it answers, else the rectangle less those
// borders); CLIENT_* the client area on the screen; TASKBAR 1 where the shell gives the window
// a taskbar button of its own (a window with no owner, unless it is a tool window, and any
// window that asks for one); ENABLED 0 while a modal box blocks the window.
#include <windows.h>

#include <dwmapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

POINT VisibleFrameCorner(HWND window, const RECT &rectangle)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const bool framed = (style & (WS_THICKFRAME | WS_DLGFRAME)) != 0;
    // Wine 10 answers with the rectangle itself, its borders included, which Windows 10 and 11
    // never do for a window with a frame; Wine 8 does not answer.
    RECT bounds{};
    if (SUCCEEDED(
            DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds)) &&
        !(framed && EqualRect(&bounds, &rectangle)))
        return {bounds.left, bounds.top};
    if (!framed)
        return {rectangle.left, rectangle.top};
    const UINT dpi = GetDpiForWindow(window);
    const int border = GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) +
                       GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
    return {rectangle.left + border, rectangle.top};
}

BOOL CALLBACK Print(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    RECT rectangle{}, client{};
    GetWindowRect(window, &rectangle);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const POINT frame = VisibleFrameCorner(window, rectangle);
    const HWND owner = GetWindow(window, GW_OWNER);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool taskbar =
        (exStyle & WS_EX_APPWINDOW) != 0 || (owner == nullptr && (exStyle & WS_EX_TOOLWINDOW) == 0);
    wchar_t className[256] = L"", title[512] = L"";
    GetClassNameW(window, className, 256);
    GetWindowTextW(window, title, 512);
    const auto handle = [](HWND h) {
        return static_cast<long long>(reinterpret_cast<UINT_PTR>(h));
    };
    const auto xWindow = reinterpret_cast<UINT_PTR>(GetPropA(window, "__wine_x11_whole_window"));
    const long long fields[] = {handle(window),
                                handle(owner),
                                static_cast<long long>(xWindow),
                                rectangle.left,
                                rectangle.top,
                                rectangle.right - rectangle.left,
                                rectangle.bottom - rectangle.top,
                                frame.x,
                                frame.y,
                                origin.x,
                                origin.y,
                                client.right,
                                client.bottom,
                                taskbar ? 1 : 0,
                                IsWindowEnabled(window) ? 1 : 0};
    for (const long long field : fields)
        std::printf("%lld\t", field);
    std::printf("%s\t%s\n", Utf8(className).c_str(), Utf8(title).c_str());
    return TRUE;
}

} // namespace

int main()
{
    // EnumWindows goes through the top-level windows from the top of the z-order down.
    const bool listed = EnumWindows(Print, 0) != FALSE;
    std::fflush(stdout);
    return listed ? 0 : 1;
}

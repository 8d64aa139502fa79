// SPDX-License-Identifier: GPL-3.0-or-later
// system-settings: prints the settings of the Windows session that change how a program looks,
// as a program reads them, one a line:
//   version MAJOR.MINOR.BUILD
//   font smoothing on|off, ClearType|greyscale
//   contrast N          (ClearType's contrast, 1000 to 2200)
//   orientation RGB|BGR
//   dpi X Y             (the screen's dots per inch)
#include <windows.h>

#include <cstdio>

namespace {

using RtlGetVersionFunction = LONG(WINAPI *)(OSVERSIONINFOW *);

} // namespace

int main()
{
    // GetVersionEx answers as the program's manifest allows; RtlGetVersion tells the system's.
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    const auto getVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (getVersion == nullptr || getVersion(&version) != 0)
        return 1;
    BOOL smoothing = FALSE;
    UINT type = 0, contrast = 0, orientation = 0;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) ||
        !SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0) ||
        !SystemParametersInfoW(SPI_GETFONTSMOOTHINGCONTRAST, 0, &contrast, 0) ||
        !SystemParametersInfoW(SPI_GETFONTSMOOTHINGORIENTATION, 0, &orientation, 0))
        return 1;
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::printf("version %lu.%lu.%lu\n", version.dwMajorVersion, version.dwMinorVersion,
                version.dwBuildNumber);
    std::printf("font smoothing %s, %s\n", smoothing ? "on" : "off",
                type == FE_FONTSMOOTHINGCLEARTYPE ? "ClearType" : "greyscale");
    std::printf("contrast %u\n", contrast);
    std::printf("orientation %s\n", orientation == FE_FONTSMOOTHINGORIENTATIONRGB ? "RGB" : "BGR");
    std::printf("dpi %d %d\n", dpiX, dpiY);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

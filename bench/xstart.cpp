// SPDX-License-Identifier: GPL-3.0-or-later
// bench_x11 [--no-session] [--linger MS] RUNS PROGRAM FLOOR [CONDITION]: start-up time and peak
// memory on the X server in DISPLAY; CONDITION, if given, says under what conditions they ran
// and ends each row's name.
//
// PROGRAM and FLOOR are started in turn, RUNS times each, interleaved. A start-up lasts from the
// moment before the process is spawned until the X server reports the first drawing into the
// first top-level window that was mapped: MapNotify from the root's substructure (under a
// window manager, of the frame it put the window in), then a DAMAGE report that lies inside
// that window. The window is then closed as a window manager would (after MS milliseconds with
// --linger, time for a screen reader to read it), and
// the peak resident memory of the whole life is read from wait4(). In each round PROGRAM also
// runs a session driven through XTEST (Start, 100 points, Find, Clear, each step awaited until
// the pixels it must change show it, so that no click is sent before the last one was handled)
// for its peak memory, unless --no-session is given; the session finds the toolbar's buttons in
// the environment (their centres START_CENTRE_X, FIND_CENTRE_X, CLEAR_CENTRE_X and
// BUTTON_CENTRE_Y of the layout the build writes, tests/e2e/layout.env, which bench/run.sh
// exports, with MARKER_SIZE and the colours PANEL, WHITE, BLACK and GREEN the pixels are checked
// against). Prints the rows of the benchmark table.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Intersects(const Rect &o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// The centres of the main window's toolbar buttons, in its window coordinates. The drawing
// panel lies at the point entry window's top-left.
struct Toolbar {
    int startX, findX, clearX, y;
};

int LayoutValue(const char *key)
{
    const char *text = std::getenv(key);
    if (text == nullptr || *text == '\0')
        throw std::runtime_error(std::string("no ") + key +
                                 " in the environment (bench/run.sh exports tests/e2e/layout.env)");
    return std::atoi(text);
}

// The buttons' centres of tests/e2e/layout.env, which the runner puts in the environment.
Toolbar ToolbarFromEnvironment()
{
    return {LayoutValue("START_CENTRE_X"), LayoutValue("FIND_CENTRE_X"),
            LayoutValue("CLEAR_CENTRE_X"), LayoutValue("BUTTON_CENTRE_Y")};
}
// A colour of layout.env ('R G B') as 0xRRGGBB.
std::uint32_t LayoutColour(const char *key)
{
    const char *text = std::getenv(key);
    unsigned r = 0, g = 0, b = 0;
    if (text == nullptr || std::sscanf(text, "%u %u %u", &r, &g, &b) != 3)
        throw std::runtime_error(std::string("no colour ") + key +
                                 " in the environment (bench/run.sh exports tests/e2e/layout.env)");
    return r << 16 | g << 8 | b;
}

// What the session's steps must show on the drawing panel: a marker of the default Z (its
// square's top-left corner where the button was released), the centre's, and the bare panel.
struct Look {
    int markerSize;
    std::uint32_t panel, fill, outline, centre;
};

Look LookFromEnvironment()
{
    return {LayoutValue("MARKER_SIZE"), LayoutColour("PANEL"), LayoutColour("WHITE"),
            LayoutColour("BLACK"), LayoutColour("GREEN")};
}

constexpr int SessionPoints = 100;

// A 40-pixel grid keeps the markers apart.
Rect GridMarker(int k, const Look &look)
{
    return {20 + 40 * (k % 10), 20 + 40 * (k / 10), look.markerSize, look.markerSize};
}

struct Image {
    int width;
    std::vector<std::uint32_t> values; // 0xRRGGBB, row by row
    std::uint32_t At(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
};

struct MappedWindow {
    xcb_window_t id;
    long sequence; // of the MapNotify among all events seen
};

struct Damage {
    Rect area; // root coordinates
    long sequence;
    Clock::time_point received;
};

// One connection to the X server that sees every top-level window and every drawing.
class Watcher {
public:
    Watcher()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot open the display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        damageNotify_ = static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        // Damage on the root reports drawing into every window on the screen.
        xcb_damage_create(connection_, xcb_generate_id(connection_), root_,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        protocols_ = InternAtom("WM_PROTOCOLS");
        deleteWindow_ = InternAtom("WM_DELETE_WINDOW");
    }
    ~Watcher() { xcb_disconnect(connection_); }
    Watcher(const Watcher &) = delete;
    Watcher &operator=(const Watcher &) = delete;

    struct Started {
        Clock::time_point at;
        pid_t pid;
        int pidfd;
    };

    Started Spawn(const std::string &path)
    {
        mapped_.clear();
        damage_.clear();
        childExited_ = false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
        Started started{Clock::now(), 0, -1};
        const int failed =
            posix_spawn(&started.pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            throw std::runtime_error("cannot start " + path);
        // glibc's own pidfd_open() lacks C linkage in its header on Debian 12.
        started.pidfd = static_cast<int>(syscall(SYS_pidfd_open, started.pid, 0));
        if (started.pidfd < 0)
            throw std::runtime_error("pidfd_open failed");
        pidfd_ = started.pidfd;
        return started;
    }

    // The n-th top-level window (0-based) mapped since the last Spawn.
    MappedWindow WaitForMapped(std::size_t n)
    {
        Pump("a window to be mapped", [&] { return mapped_.size() > n; });
        return mapped_[n];
    }

    // The first drawing inside `area` (window coordinates of `window`) after event `after`.
    Damage WaitForDrawing(xcb_window_t window, Rect area, long after)
    {
        const Damage *found = nullptr;
        Pump("drawing in a window", [&] {
            const Rect where = InRoot(window, area);
            for (const Damage &d : damage_) {
                if (d.sequence > after && d.area.Intersects(where)) {
                    found = &d;
                    return true;
                }
            }
            return false;
        });
        return *found;
    }

    // Waits until `area` of `window` (window coordinates) shows what `shows` accepts: it is read
    // back at each drawing into it after event `after`, so a drawing elsewhere in the window
    // (a repaint of the whole window) does not count as the step's own.
    template <typename Shows>
    void WaitForLook(const char *what, xcb_window_t window, Rect area, long after, Shows shows)
    {
        std::size_t seen = 0;
        Pump(what, [&] {
            const Rect where = InRoot(window, area);
            bool drawn = false;
            for (; seen < damage_.size(); ++seen)
                drawn = drawn ||
                        (damage_[seen].sequence > after && damage_[seen].area.Intersects(where));
            return drawn && shows(Pixels(window, area));
        });
    }

    Rect WholeWindow(xcb_window_t window) const
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
            &std::free);
        if (!g)
            throw std::runtime_error("a window of the program is gone");
        return {0, 0, g->width, g->height};
    }

    long LastSequence() const { return sequence_; }

    void Click(xcb_window_t window, int x, int y)
    {
        const Rect at = InRoot(window, {x, y, 1, 1});
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<int16_t>(at.x), static_cast<int16_t>(at.y), 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_flush(connection_);
    }

    // Lets the programs run for a while, the X events handled meanwhile.
    void Linger(std::chrono::milliseconds time)
    {
        const auto until = Clock::now() + time;
        for (auto now = Clock::now(); now < until; now = Clock::now()) {
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1,
                 static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) +
                     1);
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                Handle(event);
                free(event);
            }
        }
    }

    // Closes the window as a window manager's close box does, waits for the process to end and
    // returns its peak resident memory in KiB.
    long CloseAndReap(const Started &started, xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        Pump("the program to end", [&] { return childExited_; });
        int status = 0;
        rusage usage{};
        wait4(started.pid, &status, 0, &usage);
        close(started.pidfd);
        pidfd_ = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the program did not end cleanly");
        return usage.ru_maxrss;
    }

private:
    xcb_atom_t InternAtom(const char *name)
    {
        const auto cookie =
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Asks the server: a window manager's frame puts a window elsewhere than where it was made.
    Rect InRoot(xcb_window_t window, Rect r) const
    {
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(connection_,
                                            xcb_translate_coordinates(connection_, window, root_,
                                                                      static_cast<int16_t>(r.x),
                                                                      static_cast<int16_t>(r.y)),
                                            nullptr),
            &std::free);
        if (!at)
            throw std::runtime_error("a window of the program is gone");
        return {at->dst_x, at->dst_y, r.width, r.height};
    }

    // The pixels of `area` (window coordinates) as 0xRRGGBB, row by row; a read of the screen,
    // which has no compositing manager here, so nothing may cover the area.
    Image Pixels(xcb_window_t window, Rect area) const
    {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                              static_cast<int16_t>(area.x),
                                              static_cast<int16_t>(area.y),
                                              static_cast<uint16_t>(area.width),
                                              static_cast<uint16_t>(area.height), ~0u),
                                nullptr),
            &std::free);
        if (!image)
            throw std::runtime_error("cannot read a window's pixels");
        // Xvfb's 24-bit screen: 32 bits a pixel, blue in the lowest byte.
        const auto count = static_cast<std::size_t>(area.width * area.height);
        if (image->depth != 24 ||
            xcb_get_image_data_length(image.get()) != static_cast<int>(count * 4) ||
            xcb_get_setup(connection_)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            throw std::runtime_error("the screen is not the 24-bit one of Xvfb -screen 0 WxHx24");
        Image pixels{area.width, std::vector<std::uint32_t>(count)};
        std::memcpy(pixels.values.data(), xcb_get_image_data(image.get()), count * 4);
        for (std::uint32_t &value : pixels.values)
            value &= 0xffffff;
        return pixels;
    }

    // The top-level window (a child of the root) that holds `window`.
    xcb_window_t TopLevel(xcb_window_t window) const
    {
        while (true) {
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr),
                &std::free);
            if (!tree || tree->parent == root_ || tree->parent == XCB_NONE)
                return window;
            window = tree->parent;
        }
    }

    // Handles events until `done` holds; fails after a generous deadline or if the child ends
    // unasked. Blocks in poll() on the X connection and the child's pidfd, never sleeps.
    template <typename Done> void Pump(const char *what, Done done)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        xcb_flush(connection_);
        while (true) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                Handle(event);
                free(event);
            }
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("lost the X connection");
            if (done())
                return;
            if (childExited_)
                throw std::runtime_error("the program ended before it was expected to");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                throw std::runtime_error(std::string("timed out waiting for ") + what);
            pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0},
                             {pidfd_, POLLIN, 0}};
            const nfds_t count = pidfd_ >= 0 && !childExited_ ? 2 : 1;
            poll(fds, count, static_cast<int>(left.count()));
            if (count == 2 && (fds[1].revents & POLLIN))
                childExited_ = true;
        }
    }

    void Handle(const xcb_generic_event_t *event)
    {
        const auto now = Clock::now();
        ++sequence_;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            known_.insert(reinterpret_cast<const xcb_create_notify_event_t *>(event)->window);
        } else if (type == XCB_DESTROY_NOTIFY) {
            const xcb_window_t gone =
                reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
            known_.erase(gone);
            framed_.erase(gone);
        } else if (type == XCB_REPARENT_NOTIFY) {
            // A window manager took a window of the root into its frame: the frame's mapping
            // now shows the window.
            const auto *e = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (e->parent != root_)
                framed_[TopLevel(e->parent)] = e->window;
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *e = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            // Tooltips and menus are override-redirect; the windows a user works in are not.
            if (const auto frame = framed_.find(e->window); frame != framed_.end())
                mapped_.push_back({frame->second, sequence_});
            else if (!e->override_redirect && known_.count(e->window))
                mapped_.push_back({e->window, sequence_});
        } else if (type == damageNotify_) {
            const auto *e = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
            damage_.push_back(
                {{e->area.x, e->area.y, e->area.width, e->area.height}, sequence_, now});
        }
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageNotify_ = 0;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
    std::set<xcb_window_t> known_;                // the root's children
    std::map<xcb_window_t, xcb_window_t> framed_; // a window manager's frame -> the window in it
    std::vector<MappedWindow> mapped_;
    std::vector<Damage> damage_;
    long sequence_ = 0;
    int pidfd_ = -1;
    bool childExited_ = false;
};

struct StartUp {
    double milliseconds;
    long peakKiB;
};

StartUp MeasureStartUp(Watcher &x, const std::string &path, std::chrono::milliseconds linger)
{
    const auto started = x.Spawn(path);
    const MappedWindow window = x.WaitForMapped(0);
    const Damage painted = x.WaitForDrawing(window.id, x.WholeWindow(window.id), window.sequence);
    const std::chrono::duration<double, std::milli> took = painted.received - started.at;
    x.Linger(linger);
    return {took.count(), x.CloseAndReap(started, window.id)};
}

// Start, 100 points on a grid, Find, Clear, each step awaited by the pixels it must change;
// returns the peak resident memory in KiB.
long MeasureSession(Watcher &x, const std::string &path, const Toolbar &toolbar, const Look &look)
{
    const auto started = x.Spawn(path);
    const MappedWindow main = x.WaitForMapped(0);
    x.WaitForDrawing(main.id, x.WholeWindow(main.id), main.sequence);
    x.Click(main.id, toolbar.startX, toolbar.y);
    const MappedWindow points = x.WaitForMapped(1);
    x.WaitForDrawing(points.id, x.WholeWindow(points.id), points.sequence);
    const int middle = look.markerSize / 2;
    // A marker: its fill in the middle, its outline at the left end of the middle row.
    const auto marker = [&](std::uint32_t fill) {
        return [&look, middle, fill](const Image &square) {
            return square.At(middle, middle) == fill && square.At(0, middle) == look.outline;
        };
    };
    for (int k = 0; k < SessionPoints; ++k) {
        const long before = x.LastSequence();
        const Rect square = GridMarker(k, look);
        x.Click(points.id, square.x, square.y);
        x.WaitForLook("a point's marker", points.id, square, before, marker(look.fill));
    }
    // The grid's centre (200, 200) gets the green marker; it overlaps no point's marker.
    long before = x.LastSequence();
    x.Click(main.id, toolbar.findX, toolbar.y);
    x.WaitForLook("the centre's marker", points.id, {200, 200, look.markerSize, look.markerSize},
                  before, marker(look.centre));
    // Point 1 is not the nearest, so only Clear redraws its place, as bare panel.
    before = x.LastSequence();
    x.Click(main.id, toolbar.clearX, toolbar.y);
    x.WaitForLook(
        "the panel cleared", points.id, GridMarker(0, look), before, [&](const Image &square) {
            return square.At(middle, middle) == look.panel && square.At(0, middle) == look.panel;
        });
    return x.CloseAndReap(started, main.id);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const std::string &what, int runs, double program, double floor, const char *unit,
              double target)
{
    const double ratio = program / floor;
    std::printf("| %s (median of %d) | %.1f %s | %.1f %s | %.2f | at most %.2f | %s |\n",
                what.c_str(), runs, program, unit, floor, unit, ratio, target,
                ratio <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    const char *self = argv[0];
    bool session = true;
    std::chrono::milliseconds linger{0};
    while (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
        if (std::strcmp(argv[1], "--no-session") == 0) {
            session = false;
        } else if (std::strcmp(argv[1], "--linger") == 0 && argc > 2) {
            linger = std::chrono::milliseconds(std::atoi(argv[2]));
            --argc;
            ++argv;
        } else {
            argc = 0;
            break;
        }
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: %s [--no-session] [--linger MS] RUNS PROGRAM FLOOR [CONDITION]\n",
                     self);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "%s: RUNS must be a positive number\n", self);
        return 2;
    }
    const std::string program = argv[2];
    const std::string floor = argv[3];
    const std::string condition = argc == 5 ? std::string(", ") + argv[4] : std::string();
    try {
        const Toolbar toolbar = session ? ToolbarFromEnvironment() : Toolbar{};
        const Look look = session ? LookFromEnvironment() : Look{};
        Watcher x;
        // One round first, not counted, so that every counted start finds the files cached.
        MeasureStartUp(x, program, linger);
        MeasureStartUp(x, floor, linger);
        std::vector<double> programStart, floorStart, programPeak, floorPeak, sessionPeak;
        for (int round = 0; round < runs; ++round) {
            // Alternate which goes first, so that neither always runs after the other.
            for (int turn = 0; turn < 2; ++turn) {
                const bool programTurn = (round + turn) % 2 == 0;
                const StartUp s = MeasureStartUp(x, programTurn ? program : floor, linger);
                (programTurn ? programStart : floorStart).push_back(s.milliseconds);
                (programTurn ? programPeak : floorPeak).push_back(static_cast<double>(s.peakKiB));
            }
            if (session)
                sessionPeak.push_back(
                    static_cast<double>(MeasureSession(x, program, toolbar, look)));
            std::fprintf(stderr, "\rstart-up and memory: round %d of %d", round + 1, runs);
        }
        std::fprintf(stderr, "\n");
        PrintRow("Start-up until the main window is painted (Xvfb)" + condition, runs,
                 Median(programStart), Median(floorStart), "ms", 1.10);
        PrintRow("Peak resident memory after start-up" + condition, runs,
                 Median(programPeak) / 1024, Median(floorPeak) / 1024, "MiB", 1.15);
        if (session)
            PrintRow("Peak resident memory after 100 points, Find and Clear" + condition, runs,
                     Median(sessionPeak) / 1024, Median(floorPeak) / 1024, "MiB", 1.15);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "\n%s: %s\n", self, e.what());
        return 1;
    }
    return 0;
}

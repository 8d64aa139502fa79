// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program by the exits test's slow-threads run: Qt's Wayland event threads
// sleep 30 ms each time they wake from a condition wait, as they may on busy cores, so that the
// program's end meets them at the moment where Qt's stop of them can hang
// (workarounds/waylandeventthreads.h). Other threads are left as they are.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstring>

namespace {

using Wait = int (*)(pthread_cond_t *, pthread_mutex_t *);

bool IsWaylandEventThread()
{
    // Qt names the thread after its object, "WaylandEventThread", cut to 15 characters.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return std::strncmp(name, "WaylandEventThr", 15) == 0;
}

} // namespace

extern "C" int pthread_cond_wait(pthread_cond_t *condition, pthread_mutex_t *mutex)
{
    static const auto real =
        reinterpret_cast<Wait>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
    const int result = real(condition, mutex);
    if (IsWaylandEventThread()) {
        pthread_mutex_unlock(mutex);
        usleep(30000);
        pthread_mutex_lock(mutex);
    }
    return result;
}

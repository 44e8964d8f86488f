// Preloaded into a game (ours, an older build of ours, or a peer on the same SDL2): each buffer
// swap appends one line "monotonic_ns process_cpu_ns" to the file named by SWAPCLOCK_OUT, so a
// script outside can count drawn frames, their periods and the CPU each one took without
// touching the program. Build: cc -O2 -shared -fPIC -o swapclock.so swapclock.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int out = -2;

static long long Nanoseconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*) = NULL;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (out == -2) {
        const char* path = getenv("SWAPCLOCK_OUT");
        out = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (out < 0) return;
    char line[64];
    int n = snprintf(line, sizeof line, "%lld %lld\n", Nanoseconds(CLOCK_MONOTONIC),
                     Nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
    if (n > 0 && write(out, line, (size_t)n) < 0) out = -1;
}

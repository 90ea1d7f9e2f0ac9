// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program by the system tests (LD_PRELOAD): says on stderr each write to the
// environment made once a second thread has started, when a thread that reads the environment
// (getaddrinfo, libdbus, libsmbclient) may be reading it: glibc's getenv takes no lock, and
// setenv may move the array that it walks.

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace {
std::atomic<bool> threadStarted{false};

void report(const char *call, const char *name)
{
    if (!threadStarted.load())
        return;
    char line[256];
    const int length =
        std::snprintf(line, sizeof line, "environment written while threads run: %s(%s)\n", call,
                      name ? name : "");
    if (length > 0) [[maybe_unused]]
        const ssize_t written = ::write(2, line, std::size_t(length));
}

template <typename Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {
int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*start)(void *),
                   void *argument)
{
    static const auto create = real<decltype(&pthread_create)>("pthread_create");
    threadStarted = true;
    return create(thread, attributes, start, argument);
}

int setenv(const char *name, const char *value, int overwrite)
{
    static const auto set = real<decltype(&setenv)>("setenv");
    report("setenv", name);
    return set(name, value, overwrite);
}

int unsetenv(const char *name)
{
    static const auto unset = real<decltype(&unsetenv)>("unsetenv");
    report("unsetenv", name);
    return unset(name);
}

int putenv(char *text)
{
    static const auto put = real<decltype(&putenv)>("putenv");
    report("putenv", text);
    return put(text);
}

int clearenv()
{
    static const auto clear = real<decltype(&clearenv)>("clearenv");
    report("clearenv", nullptr);
    return clear();
}
}

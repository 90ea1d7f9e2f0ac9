// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rig's tools send, broadcast, listen on port 7 or ask the network; started by hand in this
// machine's own network namespace they would do so on the real network. So each runs only in a
// namespace that a test made with `ip netns add`, which leaves it as a file in /run/netns: ours
// must be one of those. A name there does not make a test's namespace of the machine's own
// (`ip netns attach NAME 1` names it too), so ours must also differ from PID 1's wherever that
// can be read; in a container without the right to read it, /run/netns alone decides.
//
// The Python tools' twin is tests/rig/namespace_guard.py.

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

inline bool inTestNamespace()
{
    struct stat own {};
    if (::stat("/proc/self/ns/net", &own) != 0)
        return false;
    struct stat machine {};
    if (::stat("/proc/1/ns/net", &machine) == 0 && machine.st_ino == own.st_ino &&
        machine.st_dev == own.st_dev)
        return false;
    DIR *named = ::opendir("/run/netns");
    if (!named)
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(named)) {
        struct stat file {};
        const std::string path = std::string("/run/netns/") + entry->d_name;
        // lstat: a symbolic link to /proc/self/ns/net would name whichever namespace reads it.
        // `ip netns add` mounts the namespace itself on the file, which lstat sees.
        if (::lstat(path.c_str(), &file) == 0 && file.st_ino == own.st_ino &&
            file.st_dev == own.st_dev)
            found = true;
    }
    ::closedir(named);
    return found;
}

// The first thing each tool's main() does, before any socket exists.
inline void exitUnlessInTestNamespace(const char *tool)
{
    if (inTestNamespace())
        return;
    std::fprintf(stderr,
                 "%s: run it inside a test's network namespace (ip netns exec), never on this "
                 "machine's own network\n",
                 tool);
    std::exit(2);
}

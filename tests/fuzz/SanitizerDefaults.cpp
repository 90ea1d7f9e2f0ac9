// SPDX-License-Identifier: GPL-3.0-or-later
// Sanitizer defaults for the fuzz targets; ASAN_OPTIONS and UBSAN_OPTIONS still override them.

// Qt is built without frame pointers, so the fast unwinder reads garbage past the first Qt frame
// and every allocation stack looks new: ASan's stack store then grows without bound (about 6 MB
// a second) and a long run ends out of memory. Two frames still name the allocating function;
// for the whole stack of a report, run its input again with
// ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=2";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

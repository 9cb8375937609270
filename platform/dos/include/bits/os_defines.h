#pragma once
// Stands in for the C++ library's operating-system header in the freestanding DOS build, where
// there is no C library behind the headers: the templates the show uses need none of it.
#define _GLIBCXX_OS_DEFINES 1
#define __NO_CTYPE 1
#define __GLIBC_PREREQ(major, minor) 0

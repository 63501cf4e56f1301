#pragma once

// GRIVELLE_NONBLOCKING marks a function that runs on the audio thread and so must never allocate,
// lock or make a blocking system call. Under clang it is clang's nonblocking attribute: built with
// -fsanitize=realtime, every call of such a function is checked at run time and any of those
// operations inside it aborts with a report. Other compilers see nothing.
#if defined(__clang__) && defined(__has_cpp_attribute)
 #if __has_cpp_attribute(clang::nonblocking)
  #define GRIVELLE_NONBLOCKING [[clang::nonblocking]]
 #endif
#endif

#ifndef GRIVELLE_NONBLOCKING
 #define GRIVELLE_NONBLOCKING
#endif

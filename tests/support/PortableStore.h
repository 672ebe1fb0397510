#pragma once

#include <gtest/gtest.h>

// The store built through Qt alone, for systems without the POSIX calls
// (KELPMARK_PORTABLE_STORE), keeps all but a few of the store's rules. A test
// of one of those few skips itself there, naming the rule.
#if defined(KELPMARK_QT_FOLDERS)
inline constexpr bool PortableStore = true;
#define SKIP_IN_PORTABLE_STORE(rule) GTEST_SKIP() << "the store through Qt alone cannot keep this rule: " << (rule)
#else
inline constexpr bool PortableStore = false;
#define SKIP_IN_PORTABLE_STORE(rule) static_cast<void>(0)
#endif

#ifndef KALMIRO_TESTS_SANITIZERS_H
#define KALMIRO_TESTS_SANITIZERS_H

// Whether the tests are built with AddressSanitizer, which the sanitizer build pairs with
// UndefinedBehaviorSanitizer. Some limits that a test sets on purpose break their runtimes.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
inline constexpr bool under_address_sanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool under_address_sanitizer = false;
#endif

#endif

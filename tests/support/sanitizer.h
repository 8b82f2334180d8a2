// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this test binary was built with AddressSanitizer (gcc says so with a macro, clang
// through __has_feature): memory ceilings and library unloading differ under it.

namespace quillo::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace quillo::test

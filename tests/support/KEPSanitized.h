#pragma once

// Whether the program is built with AddressSanitizer. Such a build reserves
// terabytes of address space for its shadow memory at every start, runs a
// few times slower and holds freed blocks back for a while: a limit of the
// address space cannot be met at all, and a bound of time or of the peak
// memory a process reaches says nothing about the code. A test that sets
// such a limit leaves it out in this build and judges the rest.
namespace KEPTest {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitized = true;
#else
constexpr bool kAddressSanitized = false;
#endif
#else
constexpr bool kAddressSanitized = false;
#endif

} // namespace KEPTest

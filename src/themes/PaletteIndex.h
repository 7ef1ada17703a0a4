#pragma once
// How a colour index picks an entry of a theme's arrays: limited to 0 ... count - 1, so an
// index past the palette reuses its last entry and a negative one its first.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace tumblor {

// `count` must be at least 1.
inline std::size_t PaletteIndex(int index, std::size_t count) {
  return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(count) - 1));
}

// The entry for `index`, or nullptr when the array is empty.
template <class T>
const T* PaletteEntry(const std::vector<T>& entries, int index) {
  return entries.empty() ? nullptr : &entries[PaletteIndex(index, entries.size())];
}

}  // namespace tumblor

/*
 * Checks the page's text as strict UTF-8 and later writes it out as a line of JavaScript. Both
 * passes share one decoder: keep() runs it to refuse malformed text, so script(), which reads only
 * text that passed, has no invalid code point to handle.
 */
#include "kept_table.hpp"

#include <cstdio>

namespace corvantis {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point that begins at p, p moved past it; kInvalid (p anywhere) for
// anything but the shortest UTF-8 writing of a Unicode scalar value.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char lead = *p++;
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return kInvalid;
  }
  for (; more > 0; --more, ++p) {
    // The end is tested before the byte is read, so a sequence cut short is refused without
    // reading past the text.
    if (p == end || (*p & 0xC0) != 0x80) return kInvalid;
    c = c << 6 | (*p & 0x3F);
  }
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  // The bytes C0 80 decode to 0, below the least of 0x80 for two bytes, and are refused as
  // overlong.
  return c < least || surrogate || c > 0x10FFFF ? kInvalid : c;
}

void appendUnit(std::string& out, char16_t unit) {
  char escape[sizeof "\\uffff"];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
  out += escape;
}

}  // namespace

bool KeptTable::keep(std::string_view text) {
  if (text.empty() || text.size() > kMostBytes) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (nextCodePoint(p, end) == kInvalid) return false;
  }
  text_.assign(text);
  return true;
}

std::string KeptTable::script() const {
  std::string script = "window.keptTable = \"";
  const auto* p = reinterpret_cast<const unsigned char*>(text_.data());
  const auto* end = p + text_.size();
  while (p < end) {
    const char32_t c = nextCodePoint(p, end);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '<') {
      script += static_cast<char>(c);
    } else if (c > 0xFFFF) {
      // JavaScript strings are UTF-16: a surrogate pair.
      appendUnit(script, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      // U+1F600 less 0x10000 is 0xF600: its top ten bits give D83D, its low ten DE00.
      appendUnit(script, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      appendUnit(script, static_cast<char16_t>(c));
    }
  }
  return script + "\";";
}

}  // namespace corvantis

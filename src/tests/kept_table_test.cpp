/*
 * Tests which texts a KeptTable accepts and how it writes them into a line of JavaScript. Both
 * tests feed a fresh table through keep and read the result back through body, which strips the
 * assignment around the string. Refusal has to leave the earlier text in place, and accepted text
 * has to come out as printable ASCII.
 */
#include "kept_table.hpp"

#include <gtest/gtest.h>

#include <string>

namespace corvantis {
namespace {

using namespace std::string_literals;

// Checks the fixed start and end of the script, then returns what stands between the quotes, still
// escaped.
std::string body(const KeptTable& table) {
  const std::string script = table.script();
  const std::string head = "window.keptTable = \"", tail = "\";";
  EXPECT_EQ(script.substr(0, head.size()), head);
  EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
  return script.substr(head.size(), script.size() - head.size() - tail.size());
}

// The two long texts sit on either side of the limit: kMostBytes is accepted and one byte more is
// refused.
TEST(KeptTable, KeepsOnlyTextThatMayBeATable) {
  const struct {
    std::string text;
    bool kept;
  } cases[] = {
      {R"({"mode":"bounty"})", true},
      {"caf\xC3\xA9 \xF0\x9F\x82\xA1", true},
      {std::string(KeptTable::kMostBytes, 'a'), true},
      {"", false},
      {std::string(KeptTable::kMostBytes + 1, 'a'), false},
      {"\xFF", false},
      {"\xC0\xAF", false},          // "/" written long
      {"\xE0\x80\xAF", false},      // "/" written longer
      {"\xED\xA0\x80", false},      // half of a surrogate pair
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xE2\x82", false},          // cut off
      {"a\x80", false},             // a continuation byte alone
  };
  for (const auto& c : cases) {
    KeptTable table;
    ASSERT_TRUE(table.keep("before"));
    EXPECT_EQ(table.keep(c.text), c.kept) << c.text.substr(0, 20);
    // What is refused leaves the table kept before.
    EXPECT_EQ(body(table) == "before", !c.kept);
  }
}

TEST(KeptTable, WritesTheTextSoNothingInItEndsTheScript) {
  const struct {
    std::string text, written;
  } cases[] = {
      {R"({"a":1})", R"({\u0022a\u0022:1})"},
      {"</script><script>alert(1)</script>",
       R"(\u003c/script>\u003cscript>alert(1)\u003c/script>)"},
      {R"(\"; alert(1); ")", R"(\u005c\u0022; alert(1); \u0022)"},
      {"'single' `back`", "'single' `back`"},
      {"line\nbreak\r\t\0end"s, R"(line\u000abreak\u000d\u0009\u0000end)"},
      // Line and paragraph separators end a line in older JavaScript.
      {"\xE2\x80\xA8\xE2\x80\xA9", R"(\u2028\u2029)"},
      {"\x7F caf\xC3\xA9", R"(\u007f caf\u00e9)"},
      {"\xF0\x9F\x82\xA1", R"(\ud83c\udca1)"},
  };
  for (const auto& c : cases) {
    KeptTable table;
    ASSERT_TRUE(table.keep(c.text));
    EXPECT_EQ(body(table), c.written);
    for (char ch : table.script()) {
      // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
      // 0x7F.
      EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "not printable ASCII: " << int(ch);
    }
  }
}

}  // namespace
}  // namespace corvantis

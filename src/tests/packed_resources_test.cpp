/*
 * Tests the lookup, content types, address parsing and decompression of packed resources, then the
 * page packed into the program. The first tests use small made-up inputs and need no page build.
 * The PackedPage tests compare packedPage() with the build's output folder on disk, so that folder
 * must hold the same build the resources were packed from.
 */
#include "packed_resources.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvantis {
namespace {

namespace fs = std::filesystem;

// Each request is tried as it stands, then with ".html", then as a folder with "/index.html", and
// last falls back to "/index.html". The entries include rivals for one request, such as
// "/section.html" and "/section/index.html", so that the order of these steps is tested and not
// just their outcome.
TEST(PackedResourceTable, FindsPathThenHtmlThenFolderIndexThenDocument) {
  // Lookup only reads paths, so the entries need no data.
  const std::vector<PackedResource> entries{
      {"/about.html", {}, 0},
      {"/assets/app.css", {}, 0},
      {"/docs/index.html", {}, 0},
      {"/index.html", {}, 0},
      {"/page", {}, 0},
      {"/page.html", {}, 0},
      {"/section.html", {}, 0},
      {"/section/index.html", {}, 0},
  };
  const PackedResourceTable packed(entries);
  const struct {
    std::string_view request, found;
  } cases[] = {
      {"/index.html", "/index.html"},
      {"/assets/app.css", "/assets/app.css"},
      {"/about", "/about.html"},
      {"/docs", "/docs/index.html"},
      {"/page", "/page"},             // the path itself beats path + ".html"
      {"/section", "/section.html"},  // path + ".html" beats the folder's index
      {"/", "/index.html"},
      {"/assets", "/index.html"},         // a folder without an index
      {"/assets/app.cs", "/index.html"},  // misspelt
      {"/docs/", "/index.html"},          // "/docs//index.html" names nothing
      {"/ABOUT", "/index.html"},          // paths are case-sensitive
  };
  for (const auto& c : cases) {
    EXPECT_EQ(packed.find(c.request).path, c.found) << c.request;
  }
}

// Every fallback ends at "/index.html", so a table without it is refused on construction.
// "/index.htm" is a near miss that must not count, and an empty table is refused as well.
TEST(PackedResourceTable, RefusesAPageWithoutDocument) {
  const std::vector<PackedResource> entries{{"/assets/index.js", {}, 0}, {"/index.htm", {}, 0}};
  EXPECT_THROW(PackedResourceTable{entries}, std::invalid_argument);
  EXPECT_THROW(PackedResourceTable{{}}, std::invalid_argument);
}

// The last ending alone decides: "/notes.html.bak" is not HTML. Unknown and absent endings both
// give the generic binary type.
TEST(ContentType, FollowsTheFileEnding) {
  const struct {
    std::string_view path, type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/index-B1x_9q.js", "text/javascript"},
      {"/assets/index-Cz3.css", "text/css"},
      {"/icon.svg", "image/svg+xml"},
      {"/notes.html.bak", "application/octet-stream"},
      {"/LICENSE", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(contentType(c.path), c.type) << c.path;
}

TEST(PagePath, IsTheUrlBelowTheOriginWithoutQueryOrFragment) {
  constexpr std::string_view kOrigin = "https://corvantis.invalid/";
  const struct {
    std::string_view url, path;
  } cases[] = {
      {"https://corvantis.invalid/index.html", "/index.html"},
      {"https://corvantis.invalid/", "/"},
      {"https://corvantis.invalid/assets/index-B1x.js?v=2", "/assets/index-B1x.js"},
      {"https://corvantis.invalid/icon.svg#top", "/icon.svg"},
      {"https://corvantis.invalid/a?b#c", "/a"},
      {"https://corvantis.invalidate/index.html", "/"},  // another origin
      {"https://example.com/index.html", "/"},
      {"", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(pagePath(c.url, kOrigin), c.path) << c.url;
}

std::vector<std::uint8_t> brotli(const std::string& text) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()));
  // size goes in as the room available and comes back as the bytes written, to which the buffer is
  // then cut.
  std::size_t size = out.size();
  // An ASSERT would not compile here, because it returns no value from a function that must return
  // one.
  EXPECT_TRUE(BrotliEncoderCompress(
      BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
      reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// The text is 19 bytes long, so recorded sizes of 18 and 20 must both be refused although the
// Brotli data itself is intact.
TEST(Decompress, RefusesDataThatIsNotTheRecordedFile) {
  const std::string text = "body { margin: 0 }\n";
  const std::vector<std::uint8_t> packed = brotli(text);
  EXPECT_EQ(decompress({"/a.css", packed, text.size()}), text);
  EXPECT_THROW(decompress({"/a.css", packed, text.size() - 1}), std::runtime_error);
  EXPECT_THROW(decompress({"/a.css", packed, text.size() + 1}), std::runtime_error);
  // Without its last byte the stream never reaches its end, even though the recorded size is
  // right.
  const std::vector<std::uint8_t> truncated(packed.begin(), packed.end() - 1);
  EXPECT_THROW(decompress({"/a.css", truncated, text.size()}), std::runtime_error);
  const std::vector<std::uint8_t> garbage(text.begin(), text.end());
  EXPECT_THROW(decompress({"/a.css", garbage, text.size()}), std::runtime_error);
}

// The packed page against the page build's output folder it was made from.

std::string readFile(const fs::path& file) {
  // Binary mode stops Windows from translating line endings, which would spoil the byte
  // comparison. A file that can't be opened reads as empty.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PackedPage : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so a missing build gives this one message
    // instead of many mismatches.
    ASSERT_TRUE(fs::is_regular_file(page / "index.html"))
        << page << " holds no built page: run `make page` before the shell tests";
  }
  const fs::path page = PAGE_DIR;
};

TEST_F(PackedPage, HoldsEveryFileOfThePageBuildByteForByte) {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(page)) {
    if (entry.is_regular_file()) {
      // Packed paths start with a slash and use forward slashes on every system, hence the prefix
      // and generic_string.
      files.insert("/" + entry.path().lexically_relative(page).generic_string());
    }
  }
  std::set<std::string> packed;
  for (const PackedResource& resource : packedPage()) {
    packed.insert(std::string(resource.path));
    // The leading slash is dropped because joining a rooted path would replace the folder instead
    // of extending it.
    EXPECT_EQ(decompress(resource), readFile(page / resource.path.substr(1))) << resource.path;
  }
  // Comparing the sets finds files missing on either side, which the loop over the packed ones
  // alone would not.
  EXPECT_EQ(packed, files);
}

TEST_F(PackedPage, IsTheDocumentItsScriptsStylesheetAndIcon) {
  std::set<std::string> scripts, stylesheets, others;
  for (const PackedResource& resource : packedPage()) {
    const std::string path(resource.path);
    // The pattern allows no further folder, so a nested script or any other kind of file lands in
    // others and fails the check below.
    if (std::regex_match(path, std::regex("/assets/[^/]+\\.js"))) {
      scripts.insert(path);
    } else if (std::regex_match(path, std::regex("/assets/[^/]+\\.css"))) {
      stylesheets.insert(path);
    } else {
      others.insert(path);
    }
  }
  EXPECT_EQ(others, (std::set<std::string>{"/icon.svg", "/index.html"}));
  // Fatal, since the first element of an empty set is read next.
  ASSERT_EQ(stylesheets.size(), 1u);
  const std::string document = decompress(PackedResourceTable(packedPage()).find("/index.html"));
  EXPECT_NE(document.find("href=\"" + *stylesheets.begin() + "\""), std::string::npos) << document;
  // The document starts one script; the others are the parts it loads.
  const auto entry = std::count_if(scripts.begin(), scripts.end(), [&](const std::string& path) {
    return document.find("<script type=\"module\" crossorigin src=\"" + path + "\"") !=
           std::string::npos;
  });
  EXPECT_EQ(entry, 1) << document;
}

// The installable web app's parts have no use under the desktop's own scheme:
// the desktop page registers no service worker and links no manifest.
TEST_F(PackedPage, HasNoServiceWorkerOrManifest) {
  for (const PackedResource& resource : packedPage()) {
    const std::string text = decompress(resource);
    // Searches the unpacked text of every resource, scripts included, so the bare word anywhere in
    // the page fails the test.
    EXPECT_EQ(text.find("serviceWorker"), std::string::npos) << resource.path;
    EXPECT_EQ(text.find("rel=\"manifest\""), std::string::npos) << resource.path;
  }
}

// Follows requests through to the answer's body and type. The misspelt paths must give the
// document under its own type, not the one their ending suggests: "/assets/index.css" is answered
// as text/html. That holds as long as the build has no file of that exact name.
TEST_F(PackedPage, AnswersMisspeltPathsWithTheDocumentAndFilesAsBuilt) {
  const PackedResourceTable packed(packedPage());
  const std::string document = readFile(page / "index.html");
  for (const std::string_view path : {"/index.htm", "/assets/", "/assets/index.css", "/x/y"}) {
    const PageResponse answer = answerPageRequest(packed, path);
    EXPECT_EQ(answer.body, document) << path;
    EXPECT_EQ(answer.contentType, "text/html") << path;
  }
  // The stylesheet is found by its ending, so the test doesn't depend on its built name. It shows
  // that a path that does exist is not answered with the document.
  const auto stylesheet =
      std::find_if(packed.entries().begin(), packed.entries().end(),
                   [](const PackedResource& r) { return r.path.ends_with(".css"); });
  ASSERT_NE(stylesheet, packed.entries().end());
  const PageResponse answer = answerPageRequest(packed, stylesheet->path);
  EXPECT_EQ(answer.body, readFile(page / stylesheet->path.substr(1)));
  EXPECT_EQ(answer.contentType, "text/css");
}

}  // namespace
}  // namespace corvantis

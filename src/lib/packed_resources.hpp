#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvantis {

// One file of the page's build output, Brotli-compressed into the executable.
struct PackedResource {
  std::string_view path;  // below the build output folder, with a leading "/"
  std::span<const std::uint8_t> compressed;
  std::size_t size = 0;  // bytes after decompression
};

// The entries the build packed from the page's output folder, sorted by path.
std::span<const PackedResource> packedPage();

// The packed page as served under the application's own origin. Every lookup
// ends at the page document, so a page without "/index.html" is refused.
class PackedResourceTable {
 public:
  // Throws std::invalid_argument when no entry has the path "/index.html".
  explicit PackedResourceTable(std::span<const PackedResource> entries);

  // The entry for a request path: the path itself, else path + ".html", else
  // path + "/index.html", else the page document.
  const PackedResource& find(std::string_view path) const;

  std::span<const PackedResource> entries() const { return entries_; }

 private:
  const PackedResource* exact(std::string_view path) const;

  std::span<const PackedResource> entries_;
  const PackedResource* document_;
};

// The content type of a resource, from its file name's ending.
std::string_view contentType(std::string_view path);

// The resource's original bytes. Throws std::runtime_error when the data is
// not a Brotli stream of exactly the recorded size.
std::string decompress(const PackedResource& resource);

// What the origin answers for a request path: the found entry's bytes and type.
struct PageResponse {
  std::string body;
  std::string_view contentType;
};
PageResponse answerPageRequest(const PackedResourceTable& page, std::string_view path);

// The path a request URL asks of the origin (which ends in "/"): the part
// after the origin, without query or fragment; "/" for a URL elsewhere.
std::string pagePath(std::string_view url, std::string_view origin);

// Holds the page to its own origin whatever it tries to load. The engine
// compiles WebAssembly from bytes inside the script, and its bindings build
// their call wrappers with the Function constructor.
inline constexpr std::string_view kPageContentSecurityPolicy =
    "default-src 'self'; script-src 'self' 'unsafe-eval'; img-src 'self' data:";

}  // namespace corvantis

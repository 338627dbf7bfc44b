/*
 * Finds the packed file for a request, unpacks it and names its type. answerPageRequest() ties the
 * steps together, with pagePath() turning a URL into the path it takes. Unpacking happens afresh
 * for each request, as nothing here caches the bytes.
 */
#include "packed_resources.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace corvantis {

// entries_ has to stay declared before document_, because exact() searches it while document_ is
// being initialised.
PackedResourceTable::PackedResourceTable(std::span<const PackedResource> entries)
    : entries_(entries), document_(exact("/index.html")) {
  if (document_ == nullptr) {
    throw std::invalid_argument("the packed page has no /index.html");
  }
}

const PackedResource* PackedResourceTable::exact(std::string_view path) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [path](const PackedResource& r) { return r.path == path; });
  return found == entries_.end() ? nullptr : &*found;
}

const PackedResource& PackedResourceTable::find(std::string_view path) const {
  const std::string asked(path);
  // For "/help" this tries "/help", "/help.html" and "/help/index.html", in that order.
  for (const std::string& candidate : {asked, asked + ".html", asked + "/index.html"}) {
    if (const PackedResource* resource = exact(candidate)) return *resource;
  }
  return *document_;
}

std::string_view contentType(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTypes{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
  }};
  for (const auto& [ending, type] : kTypes) {
    if (path.ends_with(ending)) return type;
  }
  return "application/octet-stream";
}

std::string decompress(const PackedResource& resource) {
  // written goes in as the room available and comes back as the bytes produced, so a stream that
  // is too long fails and one that is too short is caught by the comparison.
  std::string bytes(resource.size, '\0');
  std::size_t written = bytes.size();
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(resource.compressed.size(), resource.compressed.data(), &written,
                              reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || written != resource.size) {
    throw std::runtime_error("packed resource " + std::string(resource.path) + " is corrupt");
  }
  return bytes;
}

PageResponse answerPageRequest(const PackedResourceTable& page, std::string_view path) {
  const PackedResource& resource = page.find(path);
  // The type follows the entry found, not the path asked for, so a fallback to the document is
  // still text/html.
  return {decompress(resource), contentType(resource.path)};
}

std::string pagePath(std::string_view url, std::string_view origin) {
  if (!url.starts_with(origin) || !origin.ends_with('/')) return "/";
  // One less than the origin's length keeps its final slash as the path's first character;
  // "/a.js?v=1" is then cut to "/a.js".
  const std::string_view path = url.substr(origin.size() - 1);
  return std::string(path.substr(0, path.find_first_of("?#")));
}

}  // namespace corvantis

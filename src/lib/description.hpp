#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "packed_resources.hpp"

namespace corvantis {

// The one main window. Sizes are logical pixels of the inner area, without
// frame and title bar.
struct MainWindowSettings {
  std::string label;
  std::string title;
  std::string page;  // path of the packed page that the window opens
  int width = 0;
  int height = 0;
  int minWidth = 0;
  int minHeight = 0;
  bool centred = false;
  bool resizable = false;
  bool focused = false;
  bool systemFrame = false;
  bool zoomShortcuts = false;  // Ctrl +/-/0 and Ctrl + wheel
  // 0xRRGGBB: the page's own background, shown by the window and the web
  // view until the page has painted, so a dark page never flashes light.
  std::uint32_t background = 0;
};

// Pixels as rows of R, G, B, A bytes, top row first.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> pixels;
};

// Everything the host needs to open the program: identity, window, page.
struct ApplicationDescription {
  std::string productName;
  std::string version;
  std::string identifier;  // reverse-domain application id
  std::string packageName;
  std::string description;
  MainWindowSettings mainWindow;
  PackedResourceTable page;
  RgbaImage windowIcon;
};

// The 32 x 32 window icon built into the program.
std::span<const std::uint8_t> windowIconPixels();

// Describes Corvantis serving the given page. Throws std::invalid_argument
// when the page has no document or the window icon is not 32 x 32 RGBA.
ApplicationDescription describeApplication(std::span<const PackedResource> page = packedPage());

}  // namespace corvantis

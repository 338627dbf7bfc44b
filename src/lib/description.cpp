/*
 * Gathers the program's identity, window settings, page and icon into one value for the host. The
 * icon's size is checked while that value is being built, so a wrong one ends the call with an
 * exception and no description.
 */
#include "description.hpp"

#include <stdexcept>

namespace corvantis {

namespace {

constexpr int kIconSide = 32;
constexpr std::string_view kProductName = "Corvantis";

RgbaImage windowIcon() {
  const std::span<const std::uint8_t> pixels = windowIconPixels();
  // Four bytes per pixel: 32 * 32 * 4 = 4096.
  if (pixels.size() != std::size_t{kIconSide} * kIconSide * 4) {
    throw std::invalid_argument("the window icon is not a 32 x 32 RGBA image");
  }
  // The image holds only a span, so the pixel bytes must outlive every copy of the description.
  return {kIconSide, kIconSide, pixels};
}

}  // namespace

ApplicationDescription describeApplication(std::span<const PackedResource> page) {
  return {
      .productName = std::string(kProductName),
      .version = CORVANTIS_VERSION,
      .identifier = "dev.corvantis.app",
      .packageName = "corvantis",
      .description = "Equity and ante-adjustment calculator for poker standup and bounty games",
      .mainWindow =
          {
              .label = "main",
              .title = std::string(kProductName),
              .page = "index.html",
              .width = 1200,
              .height = 800,
              .minWidth = 900,
              .minHeight = 600,
              .centred = true,
              .resizable = true,
              .focused = true,
              .systemFrame = true,
              .zoomShortcuts = false,
              .background = 0x1a1a2e,
          },
      .page = PackedResourceTable(page),
      .windowIcon = windowIcon(),
  };
}

}  // namespace corvantis

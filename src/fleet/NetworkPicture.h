#pragma once

#include <string>

namespace olk::fleet {

/// The image formats the network picture is drawn in.
enum class PictureFormat { Svg, Png };

/// Lays out a Graphviz graph text (networkDot's) with the layered layout and draws it; false with
/// the reason in `error` when the text is no graph or Graphviz cannot draw that format. One
/// thread at a time: Graphviz keeps state of its own.
bool drawNetworkPicture(const std::string& dot, PictureFormat format, std::string& image, std::string& error);

} // namespace olk::fleet

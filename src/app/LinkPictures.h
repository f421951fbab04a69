#pragma once

#include <vector>

#include <QImage>

namespace olk::app {

inline constexpr int kLinkPictureWidth = 70;
inline constexpr int kLinkPictureHeight = 48;

/// The pictures of the link activity display, drawn rather than loaded: a computer joined by a
/// cable to a node, with the traffic marks of each picture index (see LinkPicture).
class LinkPictures {
  public:
    LinkPictures();
    const QImage& picture(int index) const;
    const QImage& spacer() const { return spacer_; }
    /// The largest picture width and height.
    QSize pictureSize() const { return size_; }

    /// The picture at `scale` device pixels per picture pixel (1.5, 2 on dense screens): drawn
    /// at that size, not enlarged, with the device pixel ratio set.
    static QImage draw(int index, qreal scale = 1.0);

  private:
    std::vector<QImage> pictures_;
    QImage spacer_;
    QSize size_;
};

} // namespace olk::app

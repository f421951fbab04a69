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

    static QImage draw(int index);

  private:
    std::vector<QImage> pictures_;
    QImage spacer_;
    QSize size_;
};

} // namespace olk::app

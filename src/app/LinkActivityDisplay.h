#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QWidget>

#include "app/LinkPictures.h"

namespace olk::app {

/// What the display shows; it is recomposed only when one of these changes.
struct LinkDisplayInputs {
    int nodeNumber = -1;
    std::string networkName;
    std::uint32_t progress = 0xFFFFFFFFu;
    int frameIndex = 0;
    bool operator==(const LinkDisplayInputs&) const = default;
};

/// The picture area at the right end of the menu bar; a click asks for command 2118.
class LinkActivityDisplay : public QWidget {
    Q_OBJECT
  public:
    explicit LinkActivityDisplay(QWidget* parent = nullptr);

    /// Recomposes the picture when forced or when an input differs from what was drawn last.
    /// Returns whether it recomposed.
    bool show(const LinkDisplayInputs& inputs, bool force);

    const QImage& image() const { return image_; }
    const LinkDisplayInputs& drawn() const { return drawn_; }
    int compositions() const { return compositions_; }
    const LinkPictures& pictures() const { return pictures_; }

    QSize sizeHint() const override;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void compose();

    LinkPictures pictures_;
    QImage image_;
    LinkDisplayInputs drawn_{-1, {}, 0xFFFFFFFFu, -1};
    bool drawnOnce_ = false;
    int compositions_ = 0;
};

} // namespace olk::app

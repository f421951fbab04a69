#pragma once

#include <QRect>
#include <QWidget>

namespace olk::controls {

/// Shows one of two icons (by icon number) or nothing, centred at the largest standard size that
/// fits. State -1 shows nothing; it is -1 at construction. UI thread only.
class StatusIcon : public QWidget {
    Q_OBJECT

  public:
    StatusIcon(QWidget* parent, int controlId, int icon0, int icon1);

    /// What the icon shows: nothing, icon0 or icon1.
    static constexpr int kHidden = -1;
    static constexpr int kFirstIcon = 0;
    static constexpr int kSecondIcon = 1;

    /// Any value but kFirstIcon and kSecondIcon becomes kHidden; repaints only when the state changes.
    void setState(int state);
    int state() const { return state_; }
    int icon0() const { return icon0_; }
    int icon1() const { return icon1_; }

    /// The first of 64, 48, 40, 32, 24, 16, 8 that fits both sides; 8 when none does.
    static int iconSizeFor(const QSize& client);
    /// Where the icon is drawn in a client area of this size (may start left of or above it).
    static QRect iconRectFor(const QSize& client);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int icon0_;
    int icon1_;
    int state_ = kHidden;
};

} // namespace olk::controls

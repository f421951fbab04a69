#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QWidget>

class QFontMetrics;
class QPushButton;

namespace olk::editor {

/// The Network page's explanatory panel: a text shown about half a second after it was set, with up to
/// four small link buttons, each standing at the end of a text segment that ends with '@'. UI thread only.
class WizardWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMaxText = 2048;
    static constexpr int kLinkSlots = 4;
    /// Timer ticks (50 ms each) between setting a text and showing it.
    static constexpr int kShowDelayTicks = 10;
    static constexpr int kNoDelay = -1;
    static constexpr int kNoLink = 0;

    explicit WizardWindow(QWidget* parent);

    /// Clears the links, keeps at most kMaxText characters, starts the delay (none for an empty text).
    void setText(const QString& text);
    /// Puts the command into the first free link slot; ignored when all are used.
    void addLink(int commandId);
    void setHiddenByPage(bool hidden);
    /// One timer tick: a running delay counts down.
    void countDown();

    const QString& text() const { return text_; }
    int link(int slot) const { return slot >= 1 && slot <= kLinkSlots ? links_[slot - 1] : kNoLink; }
    int delay() const { return delay_; }
    bool hiddenByPage() const { return hiddenByPage_; }
    /// Whether the visibility rule lets the panel show now.
    bool wantsToShow() const;

    struct Line {
        QString text;
        int top;
        bool endsLink;
    };
    /// Lines of the text as the panel draws them in a window of the given width.
    static std::vector<Line> layout(const QString& text, const QFontMetrics& metrics, int width);
    /// The font the panel draws with.
    static QFont panelFont();

  signals:
    /// A link button was pressed: the command in its slot.
    void linkPressed(int commandId);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyVisibility();

    QString text_;
    std::array<int, kLinkSlots> links_{};
    int delay_ = kNoDelay;
    bool hiddenByPage_ = true;
    std::array<QPushButton*, kLinkSlots> buttons_{};
};

} // namespace olk::editor

#pragma once

#include <QDialog>

class QPushButton;

namespace olk::controls {
class StatusIcon;
class StatusText;
} // namespace olk::controls

namespace olk::app {

/// The one dialog that shows every error, report and verification result: a word-wrapped
/// message, an icon below it and OK. It has no close box and ignores Escape. UI thread only.
class OLKEDialog : public QDialog {
    Q_OBJECT
  public:
    enum ControlId { IconControl = 101, MessageText = 102, OkButton = 1 };
    static constexpr int kIconGap = 12;      // between the text's bottom and the icon
    static constexpr int kBottomMargin = 16; // below the OK button

    OLKEDialog(QWidget* owner, const QString& message, const QString& caption, int icon);

    controls::StatusText* messageText() const { return text_; }
    controls::StatusIcon* statusIcon() const { return icon_; }
    QPushButton* okButton() const { return ok_; }

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    controls::StatusText* text_ = nullptr;
    controls::StatusIcon* icon_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace olk::app

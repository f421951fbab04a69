#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace olk::app {

/// The question asked before unsaved changes would be lost. exec() returns 6 (save), 7 (lose
/// the changes) or 2 (cancel, also Enter and Escape).
class UnsavedFileDialog : public QDialog {
    Q_OBJECT
  public:
    enum ControlId { QuestionText = 801, YesButton = 6, NoButton = 7, CancelButton = 2 };
    static constexpr int kMaxTextLength = 64;

    UnsavedFileDialog(QWidget* owner, const QString& question, const QString& cancelText);

    QLabel* questionLabel() const { return question_; }
    QPushButton* button(int id) const;

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* question_ = nullptr;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace olk::app

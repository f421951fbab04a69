#pragma once

#include <memory>

#include "app/Prompts.h"

class QMessageBox;

namespace olk::app {

/// The application's prompts: the program's own dialogs and the desktop's file dialogs.
class QtPrompts : public Prompts {
  public:
    int askUnsaved(QWidget* owner, const QString& question, const QString& cancelText) override;
    FileChoice chooseOpenFile(QWidget* owner, FileDialogSettings& settings) override;
    FileChoice chooseSaveFile(QWidget* owner, FileDialogSettings& settings) override;
    void showMessage(QWidget* owner, const QString& message, const QString& caption, int icon) override;
    void messageBox(const QString& caption, const QString& text, BoxIcon icon) override;
    bool confirm(QWidget* owner, const QString& caption, const QString& question) override;

    /// The plain message box, not yet shown.
    static std::unique_ptr<QMessageBox> makeMessageBox(const QString& caption, const QString& text,
                                                       BoxIcon icon);
    QString chooseFolder(QWidget* owner, const QString& caption) override;
};

} // namespace olk::app

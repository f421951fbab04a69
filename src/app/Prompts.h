#pragma once

#include <QString>

#include "app/FileDialogSettings.h"

class QWidget;

namespace olk::app {

/// Answers of the unsaved-changes question (UnsavedFileDialog's button ids).
enum UnsavedAnswer : int { AnswerYes = 6, AnswerNo = 7, AnswerCancel = 2 };

/// The outcome of an open or save file dialog.
struct FileChoice {
    enum Outcome { Chosen, Cancelled, Failed };
    Outcome outcome = Cancelled;
    QString path;
    int filterIndex = 0;
    long errorCode = 0; // for Failed
};

enum class BoxIcon { None, Warning, Error };

/// Every modal question, file dialog and message the document commands show. The application
/// uses the Qt dialogs; tests script the answers. UI thread only.
class Prompts {
  public:
    virtual ~Prompts() = default;
    /// The unsaved-changes question: AnswerYes, AnswerNo or AnswerCancel.
    virtual int askUnsaved(QWidget* owner, const QString& question, const QString& cancelText) = 0;
    virtual FileChoice chooseOpenFile(QWidget* owner, FileDialogSettings& settings) = 0;
    virtual FileChoice chooseSaveFile(QWidget* owner, FileDialogSettings& settings) = 0;
    /// The error dialog with its message, caption and icon number.
    virtual void showMessage(QWidget* owner, const QString& message, const QString& caption, int icon) = 0;
    /// A plain message box with an OK button and no owner.
    virtual void messageBox(const QString& caption, const QString& text, BoxIcon icon) = 0;
    /// A folder to keep records in; empty when the user cancels (and where no dialog is offered).
    virtual QString chooseFolder(QWidget* owner, const QString& caption) {
        (void)owner;
        (void)caption;
        return {};
    }
    /// A question with Yes and No buttons; true for Yes.
    virtual bool confirm(QWidget* owner, const QString& caption, const QString& question) = 0;
};

} // namespace olk::app

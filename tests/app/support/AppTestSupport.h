#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "app/Prompts.h"

namespace olk::test {

/// A settings file of its own in a temporary folder for the life of the object.
class TempSettings {
  public:
    TempSettings();
    ~TempSettings();
    QString dir() const { return dir_.path(); }
    /// A path inside the temporary folder.
    QString file(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

/// Answers every prompt from a script and records what was asked, so that tests never wait on
/// a modal dialog. An unscripted question fails the test.
class ScriptedPrompts : public app::Prompts {
  public:
    struct Message {
        QString text;
        QString caption;
        int icon = 0;
    };
    struct Box {
        QString caption;
        QString text;
    };

    std::deque<int> unsavedAnswers;
    std::deque<app::FileChoice> openChoices;
    std::deque<app::FileChoice> saveChoices;
    std::deque<QString> folderChoices; // an empty script answers as a cancelled dialog
    std::deque<bool> confirmAnswers;
    /// Runs while a question is open, before it is answered (what happens meanwhile).
    std::function<void()> whileAsking;

    std::vector<QString> questions; // "question|cancel text"
    std::vector<Message> messages;
    std::vector<Box> boxes;
    std::vector<Box> confirmations; // caption and question
    int openDialogs = 0;
    int saveDialogs = 0;

    static app::FileChoice chosen(const QString& path, int filter = 0);
    static app::FileChoice cancelled();

    int askUnsaved(QWidget* owner, const QString& question, const QString& cancelText) override;
    app::FileChoice chooseOpenFile(QWidget* owner, app::FileDialogSettings& settings) override;
    app::FileChoice chooseSaveFile(QWidget* owner, app::FileDialogSettings& settings) override;
    void showMessage(QWidget* owner, const QString& message, const QString& caption, int icon) override;
    void messageBox(const QString& caption, const QString& text, app::BoxIcon icon) override;
    QString chooseFolder(QWidget* owner, const QString& caption) override;
    bool confirm(QWidget* owner, const QString& caption, const QString& question) override;
};

/// Writes `text` to `path` (binary).
bool writeFile(const QString& path, const std::string& text);

} // namespace olk::test

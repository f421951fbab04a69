/*
 * Gives app tests a Qt application, a private settings file and scripted dialog answers. The
 * application is created by a googletest environment before the first test and deleted after the
 * last, so widgets must not outlive the tests. The prompts answer from queues that a test fills
 * beforehand: each call takes the front entry, and what was asked goes into lists for later
 * checks. When a question or file dialog finds its queue empty, the test fails but still gets a
 * cancelling or negative answer, so the code under test can run on.
 */
#include "AppTestSupport.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/Settings.h"

namespace olk::test {

namespace {
// Every app test needs one application object; it lives for the whole test program.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Must precede the QApplication, which picks its platform plugin while being constructed.
        // A platform already set in the environment is kept; unset or empty becomes offscreen, so
        // no display is needed.
        qputenv("QT_QPA_PLATFORM",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

  private:
    QApplication* app_ = nullptr;
};

// Registered during static initialisation, before the tests run. googletest takes ownership of the
// environment, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);
} // namespace

TempSettings::TempSettings() {
    platform::setSettingsPath(dir_.filePath(QStringLiteral("settings")).toStdString());
    // Comes after the path is set, so that the key belongs to the temporary settings and not to
    // the user's own.
    platform::ensureSettingsKey();
}

TempSettings::~TempSettings() {
    // The body runs before dir_ is destroyed, so the path is dropped while the folder still
    // exists.
    platform::setSettingsPath({});
}

app::FileChoice ScriptedPrompts::chosen(const QString& path, int filter) {
    app::FileChoice c;
    c.outcome = app::FileChoice::Chosen;
    c.path = path;
    c.filterIndex = filter;
    return c;
}

app::FileChoice ScriptedPrompts::cancelled() {
    return {};
}

int ScriptedPrompts::askUnsaved(QWidget*, const QString& question, const QString& cancelText) {
    questions.push_back(question + u'|' + cancelText);
    if (unsavedAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return app::AnswerCancel;
    }
    const int answer = unsavedAnswers.front();
    unsavedAnswers.pop_front();
    return answer;
}

app::FileChoice ScriptedPrompts::chooseOpenFile(QWidget*, app::FileDialogSettings&) {
    ++openDialogs;
    if (openChoices.empty()) {
        ADD_FAILURE() << "unexpected open dialog";
        return cancelled();
    }
    app::FileChoice c = openChoices.front();
    openChoices.pop_front();
    return c;
}

app::FileChoice ScriptedPrompts::chooseSaveFile(QWidget*, app::FileDialogSettings&) {
    ++saveDialogs;
    if (saveChoices.empty()) {
        ADD_FAILURE() << "unexpected save dialog";
        return cancelled();
    }
    app::FileChoice c = saveChoices.front();
    saveChoices.pop_front();
    return c;
}

void ScriptedPrompts::showMessage(QWidget*, const QString& message, const QString& caption, int icon) {
    messages.push_back({message, caption, icon});
}

QString ScriptedPrompts::chooseFolder(QWidget*, const QString&) {
    if (folderChoices.empty()) return {};
    QString folder = folderChoices.front();
    folderChoices.pop_front();
    return folder;
}

void ScriptedPrompts::messageBox(const QString& caption, const QString& text, app::BoxIcon) {
    boxes.push_back({caption, text});
}

bool ScriptedPrompts::confirm(QWidget*, const QString& caption, const QString& question) {
    confirmations.push_back({caption, question});
    // Runs after the question is recorded and before the answer queue is looked at, so the
    // callback can inspect the question or even push the answer to it.
    if (whileAsking) whileAsking();
    if (confirmAnswers.empty()) {
        ADD_FAILURE() << "unscripted question: " << question.toStdString();
        return false;
    }
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

bool writeFile(const QString& path, const std::string& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure, as does an error (-1). Without the Text flag, line ends are
    // written unchanged.
    return f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

} // namespace olk::test

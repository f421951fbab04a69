/*
 * Answers the prompt interface with modal Qt dialogs, each built for one question and gone once it
 * is answered. Opening and saving share one routine, which reads the caller's settings to prepare
 * the dialog and writes the choice back only on success. Message boxes are built apart from being
 * shown, so a box can be had without running it.
 */
#include "app/QtPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "app/CaptionFit.h"

#include "app/OLKEDialog.h"
#include "app/UnsavedFileDialog.h"

namespace olk::app {

namespace {
// The dialogs' own error for a path longer than the document can keep.
constexpr long kPathTooLongError = 12291;

// Runs the open or save dialog and reports Chosen, Cancelled or Failed. Only Chosen updates
// settings, so after a cancelled or refused choice the next dialog starts from the last accepted
// file and filter.
FileChoice runFileDialog(QWidget* owner, FileDialogSettings& settings, bool save) {
    QFileDialog dialog(owner, save ? settings.saveTitle : settings.openTitle);
    dialog.setNameFilters(settings.filters);
    // An index outside the filter list is ignored, and the dialog keeps its own initial filter.
    if (settings.selectedFilter >= 0 && settings.selectedFilter < settings.filters.size())
        dialog.selectNameFilter(settings.filters.at(settings.selectedFilter));
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A name typed without extension under the configuration filter gets ".olc" before the
    // dialog checks for an existing file, so the overwrite question sees the real name.
    const auto suffixFor = [&settings](const QString& filter) {
        // Only the first filter in the list has a suffix; under another one a typed name stays as
        // it is.
        return settings.filters.indexOf(filter) == 0 ? QStringLiteral("olc") : QString();
    };
    // filterSelected reports later changes only, so the suffix for the initial filter is set here,
    // after that filter has been selected.
    dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixFor](const QString& filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!settings.fileName.isEmpty()) {
        // Reopens where the last file was: "/data/site.olc" gives the directory "/data" with
        // "site.olc" selected.
        const QFileInfo last(settings.fileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }

    FileChoice choice;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        choice.outcome = FileChoice::Cancelled;
        return choice;
    }
    choice.path = dialog.selectedFiles().front();
    choice.filterIndex = static_cast<int>(settings.filters.indexOf(dialog.selectedNameFilter()));
    // indexOf gives -1 for a filter that is not in the list; the first one is then reported.
    if (choice.filterIndex < 0) choice.filterIndex = 0;
    // Checked after the dialog is accepted. A path of exactly kMaxDialogPath characters still
    // passes; a longer one is returned as Failed with its error code.
    if (choice.path.size() > kMaxDialogPath) {
        choice.outcome = FileChoice::Failed;
        choice.errorCode = kPathTooLongError;
        return choice;
    }
    choice.outcome = FileChoice::Chosen;
    settings.selectedFilter = choice.filterIndex;
    settings.fileName = choice.path;
    return choice;
}
} // namespace

// The dialog ends with its button ids, which have the same numbers as UnsavedAnswer: 6, 7 and 2.
int QtPrompts::askUnsaved(QWidget* owner, const QString& question, const QString& cancelText) {
    UnsavedFileDialog dialog(owner, question, cancelText);
    return dialog.exec();
}

FileChoice QtPrompts::chooseOpenFile(QWidget* owner, FileDialogSettings& settings) {
    return runFileDialog(owner, settings, false);
}

FileChoice QtPrompts::chooseSaveFile(QWidget* owner, FileDialogSettings& settings) {
    return runFileDialog(owner, settings, true);
}

void QtPrompts::showMessage(QWidget* owner, const QString& message, const QString& caption, int icon) {
    OLKEDialog dialog(owner, message, caption, icon);
    dialog.exec();
}

// Builds the box without showing it. An extra grid row of no height, spanning all columns, holds a
// spacer as wide as the caption needs, which keeps the box from getting narrower than that.
std::unique_ptr<QMessageBox> QtPrompts::makeMessageBox(const QString& caption, const QString& text,
                                                       BoxIcon icon) {
    auto box = std::make_unique<QMessageBox>(icon == BoxIcon::Error     ? QMessageBox::Critical
                                             : icon == BoxIcon::Warning ? QMessageBox::Warning
                                                                        : QMessageBox::NoIcon,
                                             caption, text, QMessageBox::Ok);
    box->setWindowFlags(fixedDialogFlags(true));
    // The box sizes itself to its text; a short text must not cut the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(widthForCaption(caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

void QtPrompts::messageBox(const QString& caption, const QString& text, BoxIcon icon) {
    // The temporary owner lives until the end of this statement, so the box is destroyed only
    // after exec() returns.
    makeMessageBox(caption, text, icon)->exec();
}

QString QtPrompts::chooseFolder(QWidget* owner, const QString& caption) {
    // Qt returns an empty string on cancel, which is what the interface promises.
    return QFileDialog::getExistingDirectory(owner, caption);
}

// No is the default button, so pressing Enter straight away does not confirm.
bool QtPrompts::confirm(QWidget* owner, const QString& caption, const QString& question) {
    return QMessageBox::question(owner, caption, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace olk::app

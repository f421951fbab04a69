#include "app/DifferencesDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/UiText.h"

namespace olk::app {
namespace {

constexpr int kFieldColumn = 0;
constexpr int kOldColumn = 1;
constexpr int kNewColumn = 2;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 360;
constexpr int kMessageWidth = 440;
constexpr int kValueColumnWidth = 160;

} // namespace

DifferencesDialog::DifferencesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DifferencesDialog"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message_);
    tree_ = new QTreeWidget(this);
    tree_->setColumnCount(3);
    tree_->setAccessibleName(tr("Differences"));
    tree_->setRootIsDecorated(false);
    tree_->setAlternatingRowColors(true);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setUniformRowHeights(true);
    tree_->header()->setSectionResizeMode(kFieldColumn, QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(true);
    layout->addWidget(tree_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    layout->addWidget(buttons);
}

void DifferencesDialog::showDifferences(const QString& caption,
                                        const std::vector<nodeconf::ConfigDifference>& differences,
                                        const QString& sameText, const QString& differText,
                                        const QString& oldHeading, const QString& newHeading) {
    showingProgress_ = false;
    setWindowTitle(caption);
    tree_->clear();
    tree_->setHeaderLabels({tr("Field"), oldHeading, newHeading});
    message_->setText(differences.empty() ? sameText : differText);
    tree_->setVisible(!differences.empty());
    // A table needs room; a single line does not.
    setMinimumSize(differences.empty() ? QSize(kMessageWidth, 0) : QSize(kMinimumWidth, kMinimumHeight));
    QTreeWidgetItem* page = nullptr;
    const nodeconf::ConfigDifference* previous = nullptr;
    for (const nodeconf::ConfigDifference& d : differences) {
        if (!previous || previous->page != d.page) {
            page = new QTreeWidgetItem(tree_, {controls::messageText(nodeconf::configPageLabel(d.page))});
            QFont bold = page->font(kFieldColumn);
            bold.setBold(true);
            page->setFont(kFieldColumn, bold);
            page->setFirstColumnSpanned(true);
            page->setFlags(Qt::ItemIsEnabled);
        }
        // The shown texts are in the user's language; the JSON name in the tip is the record's own.
        const nodeconf::ShownDifference& shown = d.shown;
        const QString field =
            QString::fromStdString(shown.item.empty() ? shown.label : shown.item + ", " + shown.label);
        auto* row = new QTreeWidgetItem(
            page, {field, QString::fromStdString(shown.before), QString::fromStdString(shown.after)});
        row->setToolTip(kFieldColumn, QString::fromStdString(d.field));
        previous = &d;
    }
    tree_->expandAll();
    for (int c = kOldColumn; c <= kNewColumn; ++c) {
        tree_->resizeColumnToContents(c);
        tree_->setColumnWidth(c, std::max(tree_->columnWidth(c), kValueColumnWidth));
    }
    tree_->setCurrentItem(nullptr);
    if (differences.empty()) adjustSize();
    show();
    raise();
    activateWindow();
}

void DifferencesDialog::showProgress(const QString& caption, const QString& text) {
    const bool opening = !isVisible() || tree_->isVisible();
    showingProgress_ = true;
    setWindowTitle(caption);
    message_->setText(text);
    tree_->clear();
    tree_->hide();
    setMinimumSize(QSize(kMinimumWidth, 0));
    if (opening) {
        adjustSize();
        show();
    }
}

void DifferencesDialog::endProgress() {
    if (!showingProgress_) return;
    showingProgress_ = false;
    hide();
}

QString DifferencesDialog::message() const {
    return message_->text();
}

// Counts the children of the page headings, so it relies on fields being exactly one level down.
int DifferencesDialog::fieldRows() const {
    int rows = 0;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        rows += tree_->topLevelItem(i)->childCount();
    return rows;
}

} // namespace olk::app

/*
 * Shows a folder's network drawing beside a list of findings, with a summary line above.
 * showPicture takes a finished FolderPicture, decodes its PNG into picture_, fills the summary and
 * the list, and shows the window. fitPicture derives the label's image from picture_, after
 * showPicture and on each resize; with no picture it does nothing, so the label keeps the text
 * that says why. Closing only hides the window, and the next showPicture replaces its contents.
 */
#include "app/NetworkPictureDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace olk::app {
namespace {

constexpr int kMinimumWidth = 900;
constexpr int kMinimumHeight = 480;
constexpr int kFindingsWidth = 320;

// None shares the general message with NotDrawn, since a picture reported without a problem can
// still fail to decode as PNG.
QString problemText(const fleet::FolderPicture& picture) {
    switch (picture.problem) {
    case fleet::PictureProblem::FolderUnreadable:
        return NetworkPictureDialog::tr("The folder cannot be read.");
    case fleet::PictureProblem::NoConfigurations:
        return NetworkPictureDialog::tr("There are no configuration files (.olc) in the folder.");
    case fleet::PictureProblem::NotDrawn:
    case fleet::PictureProblem::None:
        break;
    }
    return NetworkPictureDialog::tr("The picture could not be drawn: %1")
        .arg(QString::fromStdString(picture.error));
}

} // namespace

NetworkPictureDialog::NetworkPictureDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NetworkPictureDialog"));
    setModal(false);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary_);
    auto* split = split_ = new QSplitter(Qt::Horizontal, this);
    scroll_ = new QScrollArea(split);
    image_ = new QLabel(scroll_);
    image_->setAlignment(Qt::AlignCenter);
    image_->setAccessibleName(tr("Network picture"));
    scroll_->setAccessibleName(tr("Network picture"));
    scroll_->setWidget(image_);
    // The label fills the view, so a small picture or the problem text is centred in it.
    scroll_->setWidgetResizable(true);
    scroll_->setMinimumWidth(kMinimumWidth - 2 * kFindingsWidth);
    findings_ = new QListWidget(split);
    findings_->setAccessibleName(tr("Findings"));
    findings_->setWordWrap(true);
    findings_->setMinimumWidth(kFindingsWidth);
    split->addWidget(scroll_);
    split->addWidget(findings_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    // Starts with 900 - 320 = 580 pixels for the picture and 320 for the findings. The stretch
    // factors then give extra width to the picture alone.
    split->setSizes({kMinimumWidth - kFindingsWidth, kFindingsWidth});
    layout->addWidget(split, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    layout->addWidget(buttons);
}

void NetworkPictureDialog::showPicture(const QString& folder, const fleet::FolderPicture& picture) {
    setWindowTitle(tr("Network Picture - %1").arg(folder));
    QPixmap pixmap;
    const bool drawn =
        !picture.png.empty() && pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.png.data()),
                                                    static_cast<uint>(picture.png.size()), "PNG");
    picture_ = drawn ? pixmap : QPixmap();
    if (!drawn) {
        image_->setPixmap({});
        image_->setText(problemText(picture));
    }
    const auto count = static_cast<int>(picture.findings.size());
    const QString files =
        picture.files == 1 ? tr("1 configuration") : tr("%1 configurations").arg(picture.files);
    const QString found = count == 1 ? tr("1 finding") : tr("%1 findings").arg(count);
    summary_->setText(count == 0 ? tr("%1 in %2: no findings.").arg(files, folder)
                                 : tr("%1 in %2: %3.").arg(files, folder, found));
    findings_->clear();
    // A line reads "file: field: message", or "file: message" for a finding without a field.
    for (const fleet::FleetFinding& f : picture.findings)
        findings_->addItem(
            QString::fromStdString(f.file + (f.field.empty() ? "" : ": " + f.field) + ": " + f.message));
    // This placeholder is an ordinary list item, so findingLines returns one line, not none, when
    // there are no findings.
    if (count == 0) findings_->addItem(tr("No findings"));
    show();
    raise();
    activateWindow();
    // Called after show, when the view has its size. A dialog already open at the same size gets
    // no resize event, so the new picture would not appear without this call.
    fitPicture();
}

void NetworkPictureDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitPicture();
}

// Scales from the full-size picture_ each time, so repeated resizing does not blur the image. A
// 1200 x 600 picture in a 600 x 400 view becomes 600 x 300.
void NetworkPictureDialog::fitPicture() {
    if (picture_.isNull()) return;
    const QSize room = scroll_->viewport()->size();
    if (picture_.width() <= room.width() && picture_.height() <= room.height())
        image_->setPixmap(picture_);
    else
        image_->setPixmap(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QStringList NetworkPictureDialog::findingLines() const {
    QStringList lines;
    for (int i = 0; i < findings_->count(); ++i)
        lines << findings_->item(i)->text();
    return lines;
}

bool NetworkPictureDialog::showsPicture() const {
    return !picture_.isNull() && !image_->pixmap().isNull();
}

} // namespace olk::app

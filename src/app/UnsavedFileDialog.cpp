/*
 * Builds a small fixed-size box with a question above three stacked buttons and turns the answer
 * into a control id. The buttons' clicks and Qt's reject path all end in done() with one of those
 * ids, which exec() then hands to the caller. Each time the box is shown it is placed over its
 * owner.
 */
#include "app/UnsavedFileDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "app/CaptionFit.h"
#include "app/DialogPlacement.h"

namespace olk::app {

namespace {
// A text of 64 characters passes unchanged; one of 65 is replaced whole, not cut.
QString limited(const QString& text) {
    return text.size() > UnsavedFileDialog::kMaxTextLength ? QStringLiteral("???") : text;
}
} // namespace

UnsavedFileDialog::UnsavedFileDialog(QWidget* owner, const QString& question, const QString& cancelText)
    : QDialog(owner, fixedDialogFlags(true)) {
    setWindowTitle(tr("Unsaved File"));
    setModal(true);

    question_ = new QLabel(limited(question), this);
    question_->setProperty("controlId", QuestionText);
    question_->setWordWrap(true);
    question_->setAlignment(Qt::AlignCenter);

    yes_ = new QPushButton(tr("&Yes - Save Configuration"), this);
    no_ = new QPushButton(tr("&No (Lose Changes)"), this);
    cancel_ = new QPushButton(limited(cancelText), this);
    yes_->setProperty("controlId", YesButton);
    no_->setProperty("controlId", NoButton);
    cancel_->setProperty("controlId", CancelButton);
    // With auto-default off, Enter goes to the default Cancel button even while one of these two
    // has the focus, so it cannot save or lose changes by accident.
    yes_->setAutoDefault(false);
    no_->setAutoDefault(false);
    cancel_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addSpacing(8);
    for (QPushButton* b : {yes_, no_, cancel_}) {
        b->setMinimumWidth(300);
        layout->addWidget(b, 0, Qt::AlignHCenter);
    }
    // Never narrower than its caption needs in the title bar.
    const QMargins m = layout->contentsMargins();
    // The layout adds its margins to the spacer, so they come off here: a caption needing 320 with
    // margins of 9 gives a spacer of 302.
    layout->addSpacerItem(new QSpacerItem(widthForCaption(windowTitle()) - m.left() - m.right(), 0,
                                          QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(yes_, &QPushButton::clicked, this, [this] { done(YesButton); });
    connect(no_, &QPushButton::clicked, this, [this] { done(NoButton); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(CancelButton); });
    cancel_->setFocus();
}

QPushButton* UnsavedFileDialog::button(int id) const {
    switch (id) {
    case YesButton:
        return yes_;
    case NoButton:
        return no_;
    case CancelButton:
        return cancel_;
    default:
        return nullptr;
    }
}

// QDialog's own reject would end with 0, which is none of the three button ids.
void UnsavedFileDialog::reject() {
    done(CancelButton);
}

void UnsavedFileDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without an owner the position is left as it is.
    if (QWidget* owner = parentWidget()) move(centredOver(owner->frameGeometry(), frameGeometry().size()));
}

} // namespace olk::app

#include "app/OLKEDialog.h"

#include <algorithm>

#include <QPushButton>

#include "app/CaptionFit.h"
#include "app/DialogPlacement.h"
#include "controls/StatusIcon.h"
#include "controls/StatusText.h"

namespace olk::app {

namespace {
// The dialog's fixed template, in pixels; the text area shrinks to its message.
constexpr int kDialogWidth = 380;
constexpr int kMargin = 14;
constexpr int kTextWidth = kDialogWidth - 2 * kMargin;
constexpr int kTextMaxHeight = 400;
constexpr int kIconSide = 40;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
} // namespace

OLKEDialog::OLKEDialog(QWidget* owner, const QString& message, const QString& caption, int icon)
    : QDialog(owner, fixedDialogFlags(false)) {
    setModal(true);
    setWindowTitle(caption);
    // Wider than the template when the caption would not fit the title bar.
    const int width = std::max(kDialogWidth, widthForCaption(caption));

    text_ = new controls::StatusText(this, MessageText);
    text_->setGeometry(kMargin, kMargin, kTextWidth, kTextMaxHeight);
    icon_ = new controls::StatusIcon(this, IconControl, icon, icon);
    icon_->resize(kIconSide, kIconSide);
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setProperty("controlId", OkButton);
    ok_->setDefault(true);
    ok_->setGeometry(width - kMargin - kButtonWidth, 0, kButtonWidth, kButtonHeight);
    connect(ok_, &QPushButton::clicked, this, [this] { done(OkButton); });

    text_->setText(message);
    icon_->setState(controls::StatusIcon::kSecondIcon);
    // The text is painted: a screen reader gets it as the dialog's description and with OK.
    text_->setAccessibleName(message);
    setAccessibleDescription(message);
    ok_->setAccessibleDescription(message);

    // The icon goes below the text, OK level with the icon, the dialog ends below OK.
    const QRect t = text_->geometry();
    icon_->move(t.left(), t.bottom() + 1 + kIconGap);
    ok_->move(ok_->x(), icon_->y());
    setFixedSize(width, ok_->geometry().bottom() + 1 + kBottomMargin);
    ok_->setFocus();
}

void OLKEDialog::reject() {
    // Escape does nothing: the message must be acknowledged with OK.
}

void OLKEDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget())
        move(errorDialogPosition(owner->frameGeometry(), frameGeometry().size()));
}

} // namespace olk::app

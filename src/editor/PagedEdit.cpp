/*
 * Ties a plain text widget to the live page of a PagedStore in both directions. Typing goes
 * through takeTyping() into the store, and the store's changes come back through its callback to
 * showLiveText(). The showing_ flag marks text set by code, so that it is not taken for typing and
 * fed back.
 */
#include "editor/PagedEdit.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "controls/ControlTag.h"

namespace olk::editor {

PagedEdit::PagedEdit(QWidget* parent, int controlId, nodeconf::PagedStore& store, bool multiLine)
    : QPlainTextEdit(parent), store_(store), multiLine_(multiLine) {
    controls::setControlId(this, controlId);
    setTabChangesFocus(true);
    if (!multiLine_) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    store_.setChangeCallback([this] { showLiveText(); });
    connect(this, &QPlainTextEdit::textChanged, this, &PagedEdit::takeTyping);
    showLiveText();
}

PagedEdit::~PagedEdit() {
    // The callback captures this, so it is cleared here; the store must therefore still exist when
    // the widget goes.
    store_.setChangeCallback({});
}

void PagedEdit::showLiveText() {
    const QString text = QString::fromStdString(store_.liveText());
    // Leaving equal text alone keeps the cursor and the undo history, which setPlainText() would
    // reset.
    if (toPlainText() == text) return;
    showing_ = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    showing_ = false;
}

void PagedEdit::takeTyping() {
    if (showing_) return;
    QString text = toPlainText();
    if (!multiLine_) text.remove(QLatin1Char('\n'));
    store_.setLiveText(text.toStdString());
    // The store keeps at most pageLength bytes; show what it kept so nothing is typed in vain.
    const QString kept = QString::fromStdString(store_.liveText());
    if (kept != toPlainText()) {
        // With 160 characters kept and the cursor at 161, it goes back to 160; a position past the
        // end could not be set.
        const int position = std::min<int>(textCursor().position(), kept.size());
        showing_ = true;
        setPlainText(kept);
        QTextCursor cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
        showing_ = false;
    }
    emit edited();
}

void PagedEdit::keyPressEvent(QKeyEvent* event) {
    const bool newline = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (newline && !multiLine_) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PagedEdit::insertFromMimeData(const QMimeData* source) {
    if (multiLine_ || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    // "12\r\n34" is pasted as "12 34"; left in, the line break would be deleted by takeTyping()
    // and give "1234".
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    insertPlainText(text);
}

} // namespace olk::editor

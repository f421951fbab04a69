#include "editor/PagedEdit.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include "controls/ControlTag.h"
#include "nodeconf/CodePage.h"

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

QString PagedEdit::toShown(const std::string& recordText) {
    return QString::fromStdString(nodeconf::recordTextToUtf8(recordText));
}

QString PagedEdit::text() const {
    // The plain text form would turn a no-break space into a space; the raw text keeps it.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void PagedEdit::showLiveText() {
    const QString live = toShown(store_.liveText());
    if (text() == live) return;
    showing_ = true;
    setPlainText(live);
    moveCursor(QTextCursor::End);
    showing_ = false;
}

void PagedEdit::takeTyping() {
    if (showing_) return;
    QString typed = text();
    if (!multiLine_) typed.remove(QLatin1Char('\n'));
    // A character the node's code page cannot hold is not taken: the page keeps its text, as it
    // does for typing beyond its length.
    std::string bytes;
    const bool taken = nodeconf::utf8ToRecordText(typed.toStdString(), bytes);
    if (taken) store_.setLiveText(bytes);
    // The store keeps at most pageLength characters; show what it kept so nothing is typed in vain.
    const QString kept = toShown(store_.liveText());
    if (kept != text()) {
        // A refused insertion leaves the cursor where the insertion began.
        const int refused = taken ? 0 : std::max<int>(0, text().size() - kept.size());
        const int position = std::clamp<int>(textCursor().position() - refused, 0, kept.size());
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

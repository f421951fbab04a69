#pragma once

#include <QPlainTextEdit>

#include "nodeconf/PagedStore.h"

namespace olk::editor {

/// An edit that shows one page of a PagedStore at a time. The store keeps the pages and the
/// current page; this widget shows the live text, hands typing back to the store (at most
/// pageLength characters, only characters of the node's code page) and follows the store when code
/// turns or writes pages. UI thread only.
class PagedEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    PagedEdit(QWidget* parent, int controlId, nodeconf::PagedStore& store, bool multiLine);
    ~PagedEdit() override;

    nodeconf::PagedStore& store() const { return store_; }
    void setPage(int n, bool keep) { store_.setPage(n, keep); }
    int stepPage(int delta) { return store_.stepPage(delta); }
    int pageNumber() const { return store_.pageNumber(); }
    int totalLength() const { return store_.totalLength(); }
    /// The text shown, as typed: line breaks as '\n', a no-break space kept.
    QString text() const;
    /// Shows the store's live text again (the store's change callback calls it).
    void showLiveText();

  signals:
    /// The user changed the text (not emitted when code turns or writes pages).
    void edited();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    static QString toShown(const std::string& recordText);
    void takeTyping();

    nodeconf::PagedStore& store_;
    bool multiLine_;
    bool showing_ = false;
};

} // namespace olk::editor

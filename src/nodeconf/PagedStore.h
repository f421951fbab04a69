#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace olk::nodeconf {

/// A fixed number of numbered text pages of which one is current. The current page's text lives
/// in the edit (the live text) and reaches the store only when it is put back. Texts are record
/// texts, one byte per character in the node's code page (nodeconf/CodePage.h), so lengths count
/// characters as the record's string tables do.
class PagedStore {
  public:
    PagedStore(int pageCount, int pageLength);
    PagedStore(const PagedStore& other);
    PagedStore& operator=(const PagedStore& other);

    int pageCount() const { return pageCount_; }
    int pageLength() const { return pageLength_; }
    /// The current page, 1..pageCount.
    int pageNumber() const { return current_; }

    /// With `keep`, first puts the live text back; then makes n (brought into 1..pageCount)
    /// current and shows its text.
    void setPage(int n, bool keep);
    /// setPage(current + delta, keeping the live text); returns the new current page.
    int stepPage(int delta);
    /// The page's text into `text`, its length as the result; -1 for n outside 1..pageCount. For
    /// the current page the live text is put back first.
    int readPage(int n, std::string& text);
    /// The same without putting anything back: the current page reads as its live text.
    int pageText(int n, std::string& text) const;
    /// Stores at most pageLength characters of the text and shows them when n is current; returns the
    /// stored length, or -1 for n outside 1..pageCount.
    int writePage(int n, std::string_view text);
    /// Page 1 current without keeping, every page emptied.
    void clearPages();
    /// Stored lengths of all pages but the current one, plus the live text's length.
    int totalLength() const;

    /// What the edit shows; the edit calls setLiveText as the user types (cut to pageLength).
    const std::string& liveText() const { return live_; }
    void setLiveText(std::string_view text);

    /// Raised by every change of the current page, the live text or a stored page.
    std::uint64_t version() const { return version_; }
    /// Called when the shown page or its text changed by code, so the edit can show it.
    void setChangeCallback(std::function<void()> callback) { onChange_ = std::move(callback); }

    /// Cuts a record text to at most `length` characters.
    static std::string_view cut(std::string_view text, int length);

  private:
    bool validPage(int n) const { return n >= 1 && n <= pageCount_; }
    std::string& page(int n) { return pages_[static_cast<std::size_t>(n - 1)]; }
    const std::string& page(int n) const { return pages_[static_cast<std::size_t>(n - 1)]; }
    void touch();

    int pageCount_;
    int pageLength_;
    int current_ = 1;
    std::vector<std::string> pages_;
    std::string live_;
    std::uint64_t version_ = 0;
    std::function<void()> onChange_;
};

} // namespace olk::nodeconf

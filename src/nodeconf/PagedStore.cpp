/*
 * Keeps numbered text pages and a separate live copy of the current one, which may be newer than
 * its stored page. setPage (when asked to keep) and readPage put the live copy back, while
 * pageText and totalLength only read it. Changes made by code end in touch, which raises the
 * version and runs the callback.
 */
#include "nodeconf/PagedStore.h"

#include <algorithm>

namespace olk::nodeconf {

PagedStore::PagedStore(int pageCount, int pageLength)
    : pageCount_(std::max(pageCount, 1)), pageLength_(std::max(pageLength, 0)),
      pages_(static_cast<std::size_t>(pageCount_)) {}

// The change callback is not copied, so a copy never notifies the original's edit.
PagedStore::PagedStore(const PagedStore& other)
    : pageCount_(other.pageCount_), pageLength_(other.pageLength_), current_(other.current_),
      pages_(other.pages_), live_(other.live_), version_(other.version_) {}

PagedStore& PagedStore::operator=(const PagedStore& other) {
    if (this != &other) {
        pageCount_ = other.pageCount_;
        pageLength_ = other.pageLength_;
        current_ = other.current_;
        pages_ = other.pages_;
        live_ = other.live_;
        // The target keeps its own callback and raises its own version instead of taking over the
        // other's.
        touch();
    }
    return *this;
}

std::string_view PagedStore::cut(std::string_view text, int length) {
    if (length < 0) length = 0;
    if (text.size() <= static_cast<std::size_t>(length)) return text;
    return text.substr(0, static_cast<std::size_t>(length));
}

void PagedStore::setPage(int n, bool keep) {
    // Must run before current_ moves, or the live text would land in the new page. Without keep
    // the live text is dropped, even when n is already current.
    if (keep) page(current_) = live_;
    current_ = std::clamp(n, 1, pageCount_);
    live_ = page(current_);
    touch();
}

int PagedStore::stepPage(int delta) {
    // Widen before adding so that an extreme step cannot overflow.
    const long long target = static_cast<long long>(current_) + delta;
    // One past either end is enough, as setPage clamps again: from page 3 of 5, a huge delta gives
    // 6, then page 5.
    setPage(static_cast<int>(std::clamp<long long>(target, 0, pageCount_ + 1LL)), true);
    return current_;
}

int PagedStore::readPage(int n, std::string& text) {
    if (!validPage(n)) return -1;
    if (n == current_) page(n) = live_;
    text = page(n);
    return static_cast<int>(text.size());
}

int PagedStore::pageText(int n, std::string& text) const {
    if (!validPage(n)) return -1;
    text = n == current_ ? live_ : page(n);
    return static_cast<int>(text.size());
}

int PagedStore::writePage(int n, std::string_view text) {
    if (!validPage(n)) return -1;
    page(n) = std::string(cut(text, pageLength_));
    if (n == current_) live_ = page(n);
    touch();
    return static_cast<int>(page(n).size());
}

void PagedStore::clearPages() {
    setPage(1, false);
    for (int n = 1; n <= pageCount_; ++n)
        writePage(n, {});
}

int PagedStore::totalLength() const {
    std::size_t total = live_.size();
    for (int n = 1; n <= pageCount_; ++n)
        if (n != current_) total += page(n).size();
    return static_cast<int>(total);
}

void PagedStore::setLiveText(std::string_view text) {
    live_ = std::string(cut(text, pageLength_));
    // Raises the version without the callback, because the text comes from the edit itself.
    ++version_;
}

void PagedStore::touch() {
    ++version_;
    if (onChange_) onChange_();
}

} // namespace olk::nodeconf

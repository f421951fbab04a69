/*
 * Keeps an ordered list of rows and tells a view when it has to repaint. Lookups by a bad index
 * give an empty text, zero or false, and edits of an existing row then do nothing. Changes end in
 * touch(), which raises the version before calling the callback, so the callback already reads the
 * new number.
 */
#include "nodeconf/ListModel.h"

#include <algorithm>
#include <utility>

namespace olk::nodeconf {

std::string ListModel::rowText(int index) const {
    return validIndex(index) ? row(index).text : std::string();
}

std::uint32_t ListModel::itemData(int index) const {
    return validIndex(index) ? row(index).itemData : 0u;
}

// Each tab starts a new field, so "a\t\tb" gives "a", "" and "b", and a trailing tab gives an
// empty last field.
std::vector<std::string> ListModel::splitFields(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

int ListModel::selectedIndex() const {
    for (int i = 0; i < count(); ++i)
        if (rows_[static_cast<std::size_t>(i)].selected) return i;
    return -1;
}

int ListModel::selectedCount() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.selected; }));
}

bool ListModel::isSelected(int index) const {
    return validIndex(index) && row(index).selected;
}

void ListModel::select(int index) {
    for (int i = 0; i < count(); ++i)
        rows_[static_cast<std::size_t>(i)].selected = i == index;
    touch();
}

void ListModel::setRowSelected(int index, bool selected) {
    if (!validIndex(index)) return;
    rows_[static_cast<std::size_t>(index)].selected = selected;
    touch();
}

void ListModel::clearSelection() {
    select(-1);
}

// The clamp turns a negative index into an insert at the front and one past the end into an
// append.
void ListModel::insertRow(int index, Row row) {
    index = std::clamp(index, 0, count());
    rows_.insert(rows_.begin() + index, std::move(row));
    touch();
}

void ListModel::eraseRow(int index) {
    if (!validIndex(index)) return;
    rows_.erase(rows_.begin() + index);
    touch();
}

void ListModel::eraseRowKeepingPlace(int index) {
    if (!validIndex(index)) return;
    rows_.erase(rows_.begin() + index);
    // Erasing the last of three rows leaves two, so row 1 is selected; erasing a sole row ends in
    // select(-1). select() also does the one notification.
    select(index < count() ? index : count() - 1);
}

void ListModel::setRowText(int index, std::string text) {
    if (!validIndex(index)) return;
    rows_[static_cast<std::size_t>(index)].text = std::move(text);
    touch();
}

void ListModel::clearRows() {
    rows_.clear();
    touch();
}

void ListModel::swapRows(int a, int b) {
    if (!validIndex(a) || !validIndex(b)) return;
    std::swap(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)]);
    touch();
}

void ListModel::touch() {
    ++version_;
    if (onChange_) onChange_();
}

} // namespace olk::nodeconf

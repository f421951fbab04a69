#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace olk::nodeconf {

/// Rows of one of the editor's table lists, as a list box holds them: a text, the 32-bit item
/// data kept beside it and a selection flag. The derived lists add the table's own operations.
/// A view repaints when `version` moves or the change callback fires; the callback belongs to the
/// object it was set on and is not copied with the rows.
class ListModel {
  public:
    struct Row {
        std::string text;
        std::uint32_t itemData = 0;
        bool selected = false;

        bool operator==(const Row&) const = default;
    };

    ListModel() = default;
    ListModel(const ListModel& other) : rows_(other.rows_), version_(other.version_) {}
    ListModel& operator=(const ListModel& other) {
        if (this != &other) {
            rows_ = other.rows_;
            touch();
        }
        return *this;
    }
    virtual ~ListModel() = default;

    int count() const { return static_cast<int>(rows_.size()); }
    const Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    /// The row's text, empty for an index out of range.
    std::string rowText(int index) const;
    /// The row's item data, 0 for an index out of range.
    std::uint32_t itemData(int index) const;
    /// The row's tab-separated fields (an empty text gives one empty field).
    std::vector<std::string> rowFields(int index) const { return splitFields(rowText(index)); }
    static std::vector<std::string> splitFields(const std::string& text);

    /// The first selected row, -1 when none is.
    int selectedIndex() const;
    int selectedCount() const;
    bool isSelected(int index) const;
    /// Selects exactly this row; an index out of range clears the selection.
    void select(int index);
    /// Adds or drops one row from the selection (for views that allow several).
    void setRowSelected(int index, bool selected);
    void clearSelection();

    /// Raised by every change of rows, texts or selection.
    std::uint64_t version() const { return version_; }
    void setChangeCallback(std::function<void()> callback) { onChange_ = std::move(callback); }

    bool sameRows(const ListModel& other) const { return rows_ == other.rows_; }

  protected:
    bool validIndex(int index) const { return index >= 0 && index < count(); }
    void insertRow(int index, Row row);
    void eraseRow(int index);
    /// Deletes the row and selects the one that took its place, else the new last row, else none.
    void eraseRowKeepingPlace(int index);
    void setRowText(int index, std::string text);
    void clearRows();
    void swapRows(int a, int b);
    void touch();

    std::vector<Row> rows_;

  private:
    std::uint64_t version_ = 0;
    std::function<void()> onChange_;
};

} // namespace olk::nodeconf

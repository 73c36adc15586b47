#pragma once

#include "document/NameValueList.h"
#include "document/RowEdits.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

// Told about every change of the level document, before and after, so a view
// can update only the rows that changed.
class LevelDocumentListener {
public:
    virtual ~LevelDocumentListener() = default;
    virtual void rowsAboutToBeInserted(std::size_t first, std::size_t last) = 0;
    virtual void rowsInserted() = 0;
    virtual void rowsAboutToBeRemoved(std::size_t first, std::size_t last) = 0;
    virtual void rowsRemoved() = 0;
    virtual void rowChanged(std::size_t row) = 0;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;
};

// The map under construction: rows of key "=" value, where the key says what
// kind of statement the value is. Keys repeat; rows keep insertion order.
class LevelDocument {
public:
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const std::string& text(std::size_t i) const { return rows_.row(i); }
    std::string_view key(std::size_t i) const { return rows_.name(i); }
    std::string_view value(std::size_t i) const { return rows_.value(i); }
    const std::vector<std::string>& rows() const { return rows_.rows(); }
    // The row's edition: a number no other text of a row in any document has
    // had, renewed at each change, so a reader can tell which rows changed
    // since it last looked.
    std::uint64_t edition(std::size_t i) const { return editions_[i]; }
    const std::vector<std::uint64_t>& editions() const { return editions_; }

    // Adds a row. When the current row exists and is blank (empty key and
    // value), the new row fills it in place; otherwise it goes to the end.
    void append(std::string_view key, std::string_view value);
    // Adds the text as the last row, without the blank-row rule.
    void appendLine(std::string text);
    void appendLines(const std::vector<std::string>& texts);

    // The first row whose key equals `key`, letter case ignored.
    std::optional<std::size_t> find(std::string_view key) const { return rows_.find(key); }
    void remove(std::size_t position);
    void clear();
    // Every row replaced by `rows`, as when a whole level is opened.
    void replaceAll(std::vector<std::string> rows);

    // Edits of one row in place.
    void setKey(std::size_t i, std::string_view key);
    void setValue(std::size_t i, std::string_view value);
    void setText(std::size_t i, std::string text);

    // The row last selected in the grid; the blank-row rule looks at it.
    void setCurrentRow(std::size_t row) { currentRow_ = row; }

    void setListener(LevelDocumentListener* listener) { listener_ = listener; }

    // While a journal is set, every change above is recorded in it, so the
    // step can be taken back. Null stops recording.
    void setJournal(RowEdits* journal) { journal_ = journal; }
    RowEdits* journal() const { return journal_; }

    // Replaces `count` rows at `position` by `rows` and returns the rows taken
    // out; the listener is told, the journal is not. Taking back and doing
    // again a recorded step goes through here.
    std::vector<std::string> splice(std::size_t position, std::size_t count, std::vector<std::string> rows);

private:
    void inserting(std::size_t first, std::size_t count);
    void inserted();
    void changed(std::size_t row);
    static std::uint64_t newEdition();
    void newEditions(std::size_t position, std::size_t count);

    NameValueList rows_;
    std::vector<std::uint64_t> editions_;
    std::size_t currentRow_ = 0;
    LevelDocumentListener* listener_ = nullptr;
    RowEdits* journal_ = nullptr;
};

} // namespace mapwright

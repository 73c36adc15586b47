#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mapwright {

class LevelDocument;

// The row changes of one step of the level document, in the order they
// happened, so the step can be taken back and done again. Each change is a
// splice: `count` rows at `position` are in the document, `other` holds the
// rows that stood there on the other side of the change. Taking a step back or
// doing it again swaps the two, so rows are moved, never copied, and a step
// that only appended rows keeps no text at all until it is taken back.
class RowEdits {
public:
    // Told by the document while it records.
    void inserted(std::size_t position, std::size_t count);
    void removed(std::size_t position, std::string text);
    void changed(std::size_t position, std::string oldText);
    void replacedAll(std::size_t newCount, std::vector<std::string> oldRows);

    void undo(LevelDocument& document);
    void redo(LevelDocument& document);

    bool empty() const { return splices_.empty(); }
    // Appends the changes of a later step, so both go back as one.
    void append(RowEdits&& later);
    // Heap bytes held, for the memory budget of the undo history.
    std::size_t bytes() const;

private:
    struct Splice {
        std::size_t position;
        std::size_t count;
        std::vector<std::string> other;
    };
    static void flip(LevelDocument& document, Splice& splice);

    std::vector<Splice> splices_;
};

} // namespace mapwright

// Problems with the save file that the player should hear of, in the order the save database met
// them: the file moved aside, a session that saves nothing, the file failing while the game runs.
// The programs print every notice; one display in the game takes each to show it once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class SaveProblem {
    // Damaged, or another program's database: kept under another name; a new save started.
    MovedAside,
    // Cannot be written (a read-only file or folder, locked by another program): the session
    // plays from a copy of its data in memory and saves nothing.
    PlayingFromCopy,
    // Can be neither used nor moved aside: the session starts afresh in memory and saves nothing.
    StartedInMemory,
    // Failed while the game runs (a full disk): progress is kept in memory and saving is tried
    // again with every change.
    SavingFailed,
};

struct SaveNotice {
    SaveProblem problem = SaveProblem::SavingFailed;
    std::filesystem::path file;    // the save file
    std::filesystem::path keptAs;  // where a file moved aside is kept; empty otherwise
    std::string message;           // one line naming the file and what happened
};

class SaveNotices {
  public:
    void Post(SaveNotice notice) { _all.push_back(std::move(notice)); }
    // Every notice so far, oldest first.
    const std::vector<SaveNotice>& All() const { return _all; }
    // The oldest notice not taken before, or nothing: each notice is taken once.
    std::optional<SaveNotice> TakeUnshown() {
        if (_taken == _all.size()) {
            return std::nullopt;
        }
        return _all[_taken++];
    }

  private:
    std::vector<SaveNotice> _all;
    std::size_t _taken = 0;
};

}  // namespace platform
